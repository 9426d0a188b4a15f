/*
 * Checks that the contact store tells its listeners of each write it makes. Each save or delete
 * gives one change naming the contact's key, the kind of row write and the origin passed in, and
 * the tasks table's listeners hear none of it.
 */
#include "data/uDataModule.h"
#include "store/ContactStore.h"
#include "tests/support/ProgramFolderFixture.h"

#include <gtest/gtest.h>

namespace {

// The contacts' one writer tells which contact changed; the address book window follows it.
TEST(ContactStore, TellsTheContactItWroteAndHow)
{
    ProgramFolderFixture folder;
    TDataModule1 dm;
    std::vector<TableChange> heard;
    const TableSubscription listening =
        dm.stores.contacts.listen([&heard](const TableChange& change) { heard.push_back(change); });
    std::vector<TableChange> heardByTasks;
    const TableSubscription tasksListening =
        dm.stores.tasks.listen([&heardByTasks](const TableChange& change) { heardByTasks.push_back(change); });

    ContactRecord anna;
    anna.firstName = QStringLiteral("Anna");
    anna.abid = dm.stores.contacts.SaveContact(anna, ChangeOrigin::User);
    anna.lastName = QStringLiteral("Berg");
    EXPECT_EQ(dm.stores.contacts.SaveContact(anna, ChangeOrigin::User), anna.abid);
    dm.stores.contacts.DeleteContact(anna.abid, ChangeOrigin::User);
    // The second delete finds no row, so it must add no fourth change; the size check below counts
    // on that.
    dm.stores.contacts.DeleteContact(anna.abid, ChangeOrigin::User);

    ASSERT_EQ(heard.size(), 3u) << "deleting a contact that is gone changes nothing";
    // Insert, update, delete of the same key, in the order the calls above made them.
    const RowWrite writes[] = {RowWrite::Inserted, RowWrite::Updated, RowWrite::Deleted};
    for (std::size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].origin, ChangeOrigin::User);
        ASSERT_EQ(heard[i].rows.size(), 1u);
        EXPECT_EQ(heard[i].rows[0].key, anna.abid);
        EXPECT_EQ(heard[i].rows[0].write, writes[i]);
    }
    EXPECT_TRUE(heardByTasks.empty()) << "each table's listeners hear of their own table";
}

}  // namespace
