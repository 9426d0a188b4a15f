/*
 * Builds the synchronisation page and moves its choices between the settings file, the widgets and
 * the synchronisation module. showSettings fills the widgets from ReadSyncChoice and counts an
 * opening. The first show of each opening runs showPassword, which loads the module and asks the
 * secret store for the saved account's password. findCollections sends the typed server to the
 * module's discovery. Its answer either asks to trust a certificate and searches again, or lets
 * showAccount refill the list while keeping what was ticked. Every list item carries the
 * collection's URL, kind, token support, name and contents in its data roles, so save rebuilds the
 * targets and labels from the list alone, stores a typed password through the module and writes
 * the file.
 */
#include "settings/SyncPage.h"

#include "core/ConfigFile.h"
#include "lang/uLanguages.h"
#include "settings/SpinEdit.h"
#include "settings/SyncSettings.h"
#include "sync/SyncReport.h"
#include "synclink/SyncLink.h"
#include "windowkit/Components.h"
#include "windowkit/Dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

namespace {

// The item data roles start at Qt::UserRole, clear of Qt's own roles. addCollection fills all six,
// and save reads them back into a SyncTarget and a CollectionLabel without asking the server.
enum ItemRole { UrlRole = Qt::UserRole, KindRole, TokenRole, NameRole, TodosRole, EventsRole };

// Looks the key up in the current language and falls back to the English text, read as UTF-8
// because of characters such as the ellipsis.
QString text(const char* key, const char* english)
{
    return GetLangMessageOr(QString::fromLatin1(key), QString::fromUtf8(english));
}

// Has the same lookup shape, and is handed as the translation function to syncErrorText and
// syncStatusText.
QString lookUp(const QString& key, const QString& english)
{
    return GetLangMessageOr(key, english);
}

QString statusWords(const DavError& error)
{
    return syncErrorText(error, lookUp);
}

// The last part of a collection's path, for a collection chosen before whose name is not known.
QString nameFromUrl(const QUrl& url)
{
    // For example, ".../alice/tasks/" splits into alice and tasks and gives "tasks". A path of
    // only "/" gives no parts, and the host is used.
    const QStringList parts = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts.isEmpty() ? url.host() : parts.last();
}

QString kindWords(const QString& name, CollectionKind kind, bool todos, bool events)
{
    // The fallback label that showSettings builds from nameFromUrl has both flags false, so such a
    // calendar shows its bare name.
    if (kind == CollectionKind::Calendar && !todos && !events)
        return name; // chosen before its name and contents were kept
    // An address book is named as one whatever its flags say.
    if (kind == CollectionKind::AddressBook)
        return text("SyncAddressBook", "%1 (address book)").arg(name);
    if (todos && !events)
        return text("SyncTodos", "%1 (tasks)").arg(name);
    if (events && !todos)
        return text("SyncEvents", "%1 (events)").arg(name);
    // Reached with both flags set, or with any other combination not matched above.
    return text("SyncTodosEvents", "%1 (tasks and events)").arg(name);
}

}  // namespace

// The last report in plain words, translated through lookUp.
QString SyncStatusInLanguage(const SyncReport& report)
{
    return syncStatusText(report, lookUp);
}

QString SyncUnavailableInLanguage(const SyncModuleFailure& failure)
{
    // Missing and OtherVersion have their own messages. NotLoadable and None both fall through to
    // the generic "cannot be loaded" text, which also shows the failure's detail.
    switch (failure.kind) {
    case SyncModuleFailure::Kind::Missing:
        return text("SyncModuleMissing", "Synchronisation cannot be used: %1 is missing beside the program.").arg(failure.path);
    case SyncModuleFailure::Kind::OtherVersion:
        return text("SyncModuleOtherVersion", "Synchronisation cannot be used: %1 belongs to another version of the program.").arg(failure.path);
    case SyncModuleFailure::Kind::NotLoadable:
    case SyncModuleFailure::Kind::None:
        break;
    }
    return text("SyncModuleBroken", "Synchronisation cannot be used: %1 cannot be loaded (%2).").arg(failure.path, failure.detail);
}

// Builds and lays out the widgets. Clicking Sync now, and reacting to a run that starts or
// finishes, are wired only when a SyncLink is given.
SyncPage::SyncPage(SyncLink* sync, QWidget* parent) : QGroupBox(parent), sync_(sync)
{
    setObjectName(QStringLiteral("gbSync"));
    setTitle(QStringLiteral("Synchronisation"));
    lbServer = Named<QLabel>("lbServer", QStringLiteral("Server address"));
    edServer = Named<QLineEdit>("edServer");
    edServer->setPlaceholderText(QStringLiteral("https://"));
    lbUser = Named<QLabel>("lbUser", QStringLiteral("User name"));
    edUser = Named<QLineEdit>("edUser");
    lbPassword = Named<QLabel>("lbPassword", QStringLiteral("Password"));
    edPassword = Named<QLineEdit>("edPassword");
    edPassword->setEchoMode(QLineEdit::Password);
    // Each label becomes its edit's buddy, so the label's shortcut moves the focus into that edit.
    for (auto [label, edit] : {std::pair{lbServer, edServer}, std::pair{lbUser, edUser}, std::pair{lbPassword, edPassword}})
        label->setBuddy(edit);
    btnFindCollections = Named<QPushButton>("btnFindCollections", QStringLiteral("Find collections"));
    // Return stays with OK.
    btnFindCollections->setAutoDefault(false);
    lbFound = Named<QLabel>("lbFound");
    lbFound->setWordWrap(true);
    lvCollections = Named<QListWidget>("lvCollections");
    lbInterval = Named<QLabel>("lbInterval", QStringLiteral("Every (minutes)"));
    seInterval = Named<SpinEdit>("seInterval", SyncChoice::MinInterval, SyncChoice::MaxInterval);
    lbInterval->setBuddy(seInterval);
    btnSyncNow = Named<QPushButton>("btnSyncNow", QStringLiteral("Synchronise now"));
    btnSyncNow->setAutoDefault(false);
    // Without a SyncLink the button stays disabled and gets no click handler.
    btnSyncNow->setEnabled(sync_ != nullptr);
    lbSyncStatus = Named<QLabel>("lbSyncStatus");
    lbSyncStatus->setWordWrap(true);
    lbSyncStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QGridLayout(this);
    layout->setVerticalSpacing(3);
    layout->addWidget(lbServer, 0, 0);
    layout->addWidget(edServer, 0, 1);
    layout->addWidget(lbUser, 1, 0);
    layout->addWidget(edUser, 1, 1);
    layout->addWidget(lbPassword, 2, 0);
    layout->addWidget(edPassword, 2, 1);
    layout->addWidget(btnFindCollections, 3, 0);
    layout->addWidget(lbFound, 3, 1);
    layout->addWidget(lvCollections, 4, 0, 1, 2);
    auto* interval = new QHBoxLayout;
    interval->addWidget(seInterval);
    interval->addStretch();
    layout->addWidget(lbInterval, 5, 0);
    layout->addLayout(interval, 5, 1);
    layout->addWidget(btnSyncNow, 6, 0);
    layout->addWidget(lbSyncStatus, 7, 0, 1, 2);
    // Row 4, the collection list, takes all spare height.
    layout->setRowStretch(4, 1);

    connect(btnFindCollections, &QPushButton::clicked, this, &SyncPage::findCollections);
    // textEdited fires only for the user's typing, not for setText. The secret store's answer in
    // showPassword therefore never counts as an edit, and save stores only a password the user
    // typed.
    connect(edPassword, &QLineEdit::textEdited, this, [this] { passwordEdited_ = true; });
    if (sync_) {
        // module() loads the module if need be; when it cannot be loaded, module() has already put
        // the reason in the status.
        connect(btnSyncNow, &QPushButton::clicked, this, [this] {
            if (SyncModule* running = module())
                running->synchroniseNow();
        });
        // Whatever started it: the page says so while it runs.
        connect(sync_, &SyncLink::started, this, [this] { lbSyncStatus->setText(text("SyncRunning", "Synchronising…")); });
        // A finished run replaces the "Synchronising…" text with its report.
        connect(sync_, &SyncLink::finished, this, &SyncPage::showReport);
    }
}

SyncPage::~SyncPage() = default;

// Without a SyncLink it returns null and writes nothing. With one, a module that cannot be loaded
// gives null and the failure's words in the status.
SyncModule* SyncPage::module()
{
    SyncModule* loaded = sync_ ? sync_->module() : nullptr;
    if (!loaded && sync_)
        lbSyncStatus->setText(SyncUnavailableInLanguage(sync_->failure()));
    return loaded;
}

void SyncPage::showSettings()
{
    // The password is not in the file: the edit is cleared and passwordEdited_ reset, and
    // showPassword fills it later.
    const SyncChoice choice = ReadSyncChoice(ConfigFilePath());
    const DavServer& server = choice.account.server;
    edServer->setText(server.url.toString());
    edUser->setText(server.user);
    edPassword->clear();
    passwordEdited_ = false;
    trusted_ = server.trustedCertificates;
    seInterval->setClampedValue(choice.intervalMinutes);
    lvCollections->clear();
    lbFound->clear();
    for (const SyncTarget& target : choice.account.targets) {
        // A target with no stored label is named after its URL with both flags false.
        const CollectionLabel label = choice.labels.value(target.key(), CollectionLabel{nameFromUrl(target.url), false, false});
        // Every stored target was chosen before, so each one comes back ticked.
        addCollection(label, target.url, static_cast<int>(target.kind), target.supportsSyncToken, true);
    }
    // Unlike module(), this writes no failure text. The last report shows only when a module is
    // already loaded and has one; otherwise the status says whether an account is configured.
    const SyncModule* loaded = sync_ ? sync_->loadedModule() : nullptr;
    if (loaded && loaded->lastReport())
        showReport(*loaded->lastReport());
    else
        lbSyncStatus->setText(choice.account.configured() ? text("SyncNotYet", "Not synchronised yet")
                                                          : statusWords({DavStatus::NotConfigured, 0, {}, {}}));
    // A new opening number makes showPassword's callback drop answers meant for an earlier
    // opening. Clearing passwordAsked_ lets the next show ask again.
    ++opening_;
    passwordAsked_ = false;
    // A page that is already visible gets no further showEvent, so the password is asked for here.
    if (isVisible())
        showPassword();
}

void SyncPage::showEvent(QShowEvent* event)
{
    QGroupBox::showEvent(event);
    // Only the first show after showSettings asks; later shows in the same opening do not.
    if (!passwordAsked_)
        showPassword();
}

void SyncPage::showPassword()
{
    // Marked before anything else, so this opening asks at most once even when the module is
    // missing or no user is set.
    passwordAsked_ = true;
    // Opened: the module is loaded now (a missing one is said at once), the password asked for.
    SyncModule* sync = module();
    // Uses the account in the file, not the edits, because the stored password belongs to the
    // saved account's secret key.
    const SyncAccount account = ReadSyncChoice(ConfigFilePath()).account;
    if (!sync || account.server.user.isEmpty())
        return;
    // The answer is dropped when the page is gone, when it has been opened again meanwhile, or
    // when the user has typed a password. For example, an answer for opening 1 that arrives after
    // the page is reopened as opening 2 is ignored.
    sync->readPassword(account.secretKey(), [page = QPointer<SyncPage>(this), opening = opening_](const SecretResult& secret) {
        if (page && opening == page->opening_ && !page->passwordEdited_)
            page->edPassword->setText(secret.password);
    });
}

void SyncPage::save()
{
    // The choice is built from the widgets alone; only ticked items add targets and labels.
    SyncChoice choice;
    choice.account.server.url = SyncServerUrl(edServer->text());
    choice.account.server.user = edUser->text().trimmed();
    choice.account.server.trustedCertificates = trusted_;
    // The typed text goes through setClampedValue first, so a value typed but not yet committed is
    // the one saved.
    seInterval->setClampedValue(seInterval->typedValue());
    choice.intervalMinutes = seInterval->value();
    for (int row = 0; row < lvCollections->count(); ++row) {
        const QListWidgetItem* item = lvCollections->item(row);
        if (item->checkState() != Qt::Checked)
            continue;
        const SyncTarget target{item->data(UrlRole).toUrl(), static_cast<CollectionKind>(item->data(KindRole).toInt()),
                                item->data(TokenRole).toBool()};
        choice.labels.insert(target.key(), {item->data(NameRole).toString(), item->data(TodosRole).toBool(), item->data(EventsRole).toBool()});
        choice.account.targets.push_back(target);
    }
    // The password is stored only when it was typed since the last showSettings, a SyncLink exists
    // and a user is named. The flag is cleared first, so a second save does not store it again.
    if (passwordEdited_ && sync_ && !choice.account.server.user.isEmpty()) {
        passwordEdited_ = false;
        if (SyncModule* sync = module()) {
            sync->storePassword(choice.account.secretKey(), edPassword->text(),
                                [page = QPointer<SyncPage>(this)](const SecretResult& stored) {
                                    // Only the SessionOnly outcome is reported to the user, and
                                    // only while the page still exists.
                                    if (page && stored.outcome == SecretResult::Outcome::SessionOnly)
                                        page->tellSessionOnly(stored.detail);
                                });
        }
    }
    // The file is written whatever happens to the password.
    WriteSyncChoice(ConfigFilePath(), choice);
}

void SyncPage::tellSessionOnly(const QString& detail)
{
    // The same message goes both to the status line and to a warning box; a non-empty detail is
    // added in parentheses.
    QString message = text("SyncNoSecretStore",
                           "There is no secret store on this desktop: the password is kept until the program ends, "
                           "and asked for again after the next start.");
    if (!detail.isEmpty())
        message += QStringLiteral(" (") + detail + QLatin1Char(')');
    lbSyncStatus->setText(message);
    Dialogs::instance().message(window(), GetLangMessageOr(QStringLiteral("SyncCaption"), QStringLiteral("Synchronisation")),
                                message, Dialogs::Icon::Warning, Dialogs::Buttons::Ok);
}

void SyncPage::findCollections()
{
    // One search at a time; the button keeps the focus meanwhile.
    if (searching_)
        return;
    // Drops any earlier search object before a new one may be started.
    search_.reset();
    DavServer server;
    server.url = SyncServerUrl(edServer->text());
    if (!server.url.isValid() || server.url.host().isEmpty()) {
        lbFound->setText(text("SyncNoServer", "Enter the server's address first."));
        edServer->setFocus();
        return;
    }
    server.user = edUser->text().trimmed();
    server.password = edPassword->text();
    server.trustedCertificates = trusted_;
    // When the module cannot be loaded, module() has put the reason in the status, and the same
    // words are shown beside the button.
    SyncModule* sync = module();
    if (!sync) {
        lbFound->setText(lbSyncStatus->text());
        return;
    }
    searching_ = true;
    lbFound->setText(text("SyncSearching", "Searching…"));
    // The search goes with the page: it answers only while the page is there.
    search_ = sync->findCollections(server, [this](const DavAccount& account) {
        // Once accepted, the fingerprint joins trusted_, which the retry sends and save writes.
        // Declining falls through, and showAccount shows the certificate error.
        if (account.error.status == DavStatus::UntrustedCertificate && askTrust(account.error.certificateFingerprint)) {
            trusted_.append(account.error.certificateFingerprint);
            // Not from inside the discovery's own answer.
            QMetaObject::invokeMethod(this, [this] {
                // Cleared only here, just before the retry, so the guard at the top lets the retry
                // through.
                searching_ = false;
                findCollections();
            }, Qt::QueuedConnection);
            return;
        }
        searching_ = false;
        showAccount(account);
    });
}

bool SyncPage::askTrust(const QString& fingerprint)
{
    const QString question = text("SyncTrustQuestion",
                                  "The server's certificate is not trusted. Its SHA-256 fingerprint is %1. "
                                  "Trust this certificate for this server only if it is the one the server's "
                                  "owner gave you. Trust it?")
                                 .arg(fingerprint);
    // Only an explicit Yes trusts the certificate; any other answer counts as no.
    return Dialogs::instance().message(window(), GetLangMessageOr(QStringLiteral("SyncCaption"), QStringLiteral("Synchronisation")),
                                       question, Dialogs::Icon::Warning, Dialogs::Buttons::YesNo)
        == Dialogs::Answer::Yes;
}

void SyncPage::showAccount(const DavAccount& account)
{
    // On an error the list is left as it was, and only the error's words are shown.
    if (!account.error.ok()) {
        lbFound->setText(statusWords(account.error));
        return;
    }
    // What was chosen stays chosen; what the server offers besides comes unchosen.
    QList<QUrl> chosen;
    // The ticked items are remembered by URL. For example, with a and b ticked and the server now
    // offering b and c, b comes back ticked, c unticked, and a is gone.
    for (int row = 0; row < lvCollections->count(); ++row) {
        if (lvCollections->item(row)->checkState() == Qt::Checked)
            chosen.append(lvCollections->item(row)->data(UrlRole).toUrl());
    }
    lvCollections->clear();
    for (const DavCollection& collection : account.collections) {
        addCollection({collection.displayName, collection.holdsTodos, collection.holdsEvents}, collection.url,
                      static_cast<int>(collection.kind), collection.supportsSyncToken, chosen.contains(collection.url));
    }
    // The count is the number of collections the server offered.
    lbFound->setText(account.collections.empty() ? text("SyncFoundNone", "The server offers no calendar or address book.")
                                                  : text("SyncFound", "%1 found; tick those to synchronise.").arg(account.collections.size()));
}

void SyncPage::addCollection(const CollectionLabel& label, const QUrl& url, int kind, bool syncToken, bool chosen)
{
    // The visible text comes from kindWords, in the current language; the data roles below keep
    // the raw values that save needs.
    auto* item = new QListWidgetItem(kindWords(label.displayName, static_cast<CollectionKind>(kind), label.holdsTodos, label.holdsEvents),
                                     lvCollections);
    // Checkable and selectable, but not editable.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
    item->setData(UrlRole, url);
    item->setData(KindRole, kind);
    item->setData(TokenRole, syncToken);
    item->setData(NameRole, label.displayName);
    item->setData(TodosRole, label.holdsTodos);
    item->setData(EventsRole, label.holdsEvents);
    item->setToolTip(url.toString());
}

void SyncPage::showReport(const SyncReport& report)
{
    // Also connected to the SyncLink's finished signal, so a run the page did not start shows here
    // too.
    lbSyncStatus->setText(SyncStatusInLanguage(report));
}
