#include "settings/SyncPage.h"

#include "core/ConfigFile.h"
#include "lang/uLanguages.h"
#include "settings/SpinEdit.h"
#include "settings/SyncSettings.h"
#include "sync/DavClient.h"
#include "sync/SecretStore.h"
#include "sync/SyncReport.h"
#include "sync/SyncScheduler.h"
#include "sync/SyncSession.h"
#include "windowkit/Components.h"
#include "windowkit/Dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

enum ItemRole { UrlRole = Qt::UserRole, KindRole, TokenRole };

QString text(const char* key, const char* english)
{
    return GetLangMessageOr(QString::fromLatin1(key), QString::fromUtf8(english));
}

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
    const QStringList parts = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts.isEmpty() ? url.host() : parts.last();
}

QString kindWords(const QString& name, CollectionKind kind, bool todos, bool events)
{
    if (kind == CollectionKind::AddressBook)
        return text("SyncAddressBook", "%1 (address book)").arg(name);
    if (todos && !events)
        return text("SyncTodos", "%1 (tasks)").arg(name);
    if (events && !todos)
        return text("SyncEvents", "%1 (events)").arg(name);
    return text("SyncTodosEvents", "%1 (tasks and events)").arg(name);
}

}  // namespace

QString SyncStatusInLanguage(const SyncReport& report)
{
    return syncStatusText(report, lookUp);
}

SyncPage::SyncPage(SyncScheduler* scheduler, QWidget* parent) : QGroupBox(parent), scheduler_(scheduler)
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
    btnSyncNow->setEnabled(scheduler_ != nullptr);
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
    layout->setRowStretch(4, 1);

    connect(btnFindCollections, &QPushButton::clicked, this, &SyncPage::findCollections);
    connect(edPassword, &QLineEdit::textEdited, this, [this] { passwordEdited_ = true; });
    if (scheduler_) {
        connect(btnSyncNow, &QPushButton::clicked, scheduler_, &SyncScheduler::synchroniseNow);
        // Whatever started it: the page says so while it runs.
        connect(scheduler_, &SyncScheduler::started, this, [this] { lbSyncStatus->setText(text("SyncRunning", "Synchronising…")); });
        connect(scheduler_, &SyncScheduler::finished, this, &SyncPage::showReport);
    }
}

SyncPage::~SyncPage()
{
    // The discovery refers to the client.
    delete discovery_;
}

void SyncPage::showSettings()
{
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
    for (const SyncTarget& target : choice.account.targets)
        addCollection(nameFromUrl(target.url), target.url, static_cast<int>(target.kind), target.supportsSyncToken, true);
    if (scheduler_ && scheduler_->lastReport())
        showReport(*scheduler_->lastReport());
    else
        lbSyncStatus->setText(choice.account.configured() ? text("SyncNotYet", "Not synchronised yet")
                                                          : statusWords({DavStatus::NotConfigured, 0, {}, {}}));
    if (!scheduler_ || server.user.isEmpty())
        return;
    const int opening = ++opening_;
    SyncAccount account = choice.account;
    scheduler_->session().secrets().read(account.secretKey(), [this, opening](const SecretStore::Result& secret) {
        if (opening == opening_ && !passwordEdited_)
            edPassword->setText(secret.password);
    });
}

void SyncPage::save()
{
    SyncChoice choice;
    choice.account.server.url = SyncServerUrl(edServer->text());
    choice.account.server.user = edUser->text().trimmed();
    choice.account.server.trustedCertificates = trusted_;
    seInterval->setClampedValue(seInterval->typedValue());
    choice.intervalMinutes = seInterval->value();
    for (int row = 0; row < lvCollections->count(); ++row) {
        const QListWidgetItem* item = lvCollections->item(row);
        if (item->checkState() != Qt::Checked)
            continue;
        choice.account.targets.push_back({item->data(UrlRole).toUrl(),
                                          static_cast<CollectionKind>(item->data(KindRole).toInt()),
                                          item->data(TokenRole).toBool()});
    }
    if (passwordEdited_ && scheduler_ && !choice.account.server.user.isEmpty()) {
        passwordEdited_ = false;
        scheduler_->session().secrets().store(choice.account.secretKey(), edPassword->text(),
                                              [this](const SecretStore::Result& stored) {
                                                  if (stored.outcome == SecretStore::Outcome::SessionOnly)
                                                      tellSessionOnly(stored.detail);
                                              });
    }
    WriteSyncChoice(ConfigFilePath(), choice);
}

void SyncPage::tellSessionOnly(const QString& detail)
{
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
    delete discovery_;
    discovery_ = nullptr;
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
    probe_ = std::make_unique<DavClient>(server);
    discovery_ = new DavDiscovery(*probe_, this);
    searching_ = true;
    lbFound->setText(text("SyncSearching", "Searching…"));
    discovery_->discover([this](const DavAccount& account) {
        if (account.error.status == DavStatus::UntrustedCertificate && askTrust(account.error.certificateFingerprint)) {
            trusted_.append(account.error.certificateFingerprint);
            // Not from inside the discovery's own answer.
            QMetaObject::invokeMethod(this, [this] {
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
    return Dialogs::instance().message(window(), GetLangMessageOr(QStringLiteral("SyncCaption"), QStringLiteral("Synchronisation")),
                                       question, Dialogs::Icon::Warning, Dialogs::Buttons::YesNo)
        == Dialogs::Answer::Yes;
}

void SyncPage::showAccount(const DavAccount& account)
{
    if (!account.error.ok()) {
        lbFound->setText(statusWords(account.error));
        return;
    }
    // What was chosen stays chosen; what the server offers besides comes unchosen.
    QList<QUrl> chosen;
    for (int row = 0; row < lvCollections->count(); ++row) {
        if (lvCollections->item(row)->checkState() == Qt::Checked)
            chosen.append(lvCollections->item(row)->data(UrlRole).toUrl());
    }
    lvCollections->clear();
    for (const DavCollection& collection : account.collections) {
        addCollection(kindWords(collection.displayName, collection.kind, collection.holdsTodos, collection.holdsEvents),
                      collection.url, static_cast<int>(collection.kind), collection.supportsSyncToken,
                      chosen.contains(collection.url));
    }
    lbFound->setText(account.collections.empty() ? text("SyncFoundNone", "The server offers no calendar or address book.")
                                                  : text("SyncFound", "%1 found; tick those to synchronise.").arg(account.collections.size()));
}

void SyncPage::addCollection(const QString& name, const QUrl& url, int kind, bool syncToken, bool chosen)
{
    auto* item = new QListWidgetItem(name, lvCollections);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
    item->setData(UrlRole, url);
    item->setData(KindRole, kind);
    item->setData(TokenRole, syncToken);
    item->setToolTip(url.toString());
}

void SyncPage::showReport(const SyncReport& report)
{
    lbSyncStatus->setText(SyncStatusInLanguage(report));
}
