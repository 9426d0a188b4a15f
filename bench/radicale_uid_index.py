# Radicale's own file system storage with its per-upload walks over the whole collection taken
# out, so that an upload of 10 000 items can be measured at all (stock, the n-th new item costs
# n item reads: about an hour per client). The same server for every client measured, as
# `[storage] type = radicale_uid_index`:
# - a new item's UID is looked up in an index of the collection's UIDs, not in every stored item;
# - the caches of deleted items are cleaned only in a collection where something was deleted
#   (before that, nothing in them can be stale).
import os

from radicale.storage import multifilesystem


class Collection(multifilesystem.Collection):

    def _uid_index(self):
        # href -> UID, brought in line with the folder: files added by anyone else are read,
        # vanished ones dropped. Every caller holds the storage lock.
        index = self._storage.uid_indexes.setdefault(self._filesystem_path, {})
        present = {entry.name for entry in os.scandir(self._filesystem_path)
                   if entry.is_file() and not entry.name.startswith(".")}
        for href in set(index) - present:
            del index[href]
        for href in present - set(index):
            item = self._get(href, verify_href=False)
            if item is not None:
                index[href] = item.uid
        return index

    def has_uid(self, uid):
        return uid in self._uid_index().values()

    def upload(self, href, item):
        uploaded = super().upload(href, item)
        self._storage.uid_indexes.setdefault(self._filesystem_path, {})[href] = uploaded.uid
        return uploaded

    def delete(self, href=None):
        self._storage.deleted_in.add(self._filesystem_path)
        super().delete(href)

    def _clean_item_cache(self):
        if self._filesystem_path in self._storage.deleted_in:
            super()._clean_item_cache()

    def _clean_history(self):
        if self._filesystem_path in self._storage.deleted_in:
            super()._clean_history()


class Storage(multifilesystem.Storage):

    _collection_class = Collection

    def __init__(self, configuration):
        super().__init__(configuration)
        self.uid_indexes = {}
        self.deleted_in = set()
