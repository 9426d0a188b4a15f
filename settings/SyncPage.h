#pragma once

#include "sync/DavAccount.h"
#include "synclink/SyncModule.h"
#include "synclink/SyncModuleLibrary.h"

#include <QGroupBox>
#include <QStringList>

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class SpinEdit;
class SyncLink;
struct CollectionLabel;

// The settings' page of synchronisation with a calendar server: the server, the user and the
// password (kept in the secret store), the collections the server offers, the interval, a
// synchronisation on demand and the result of the last one. Nothing here waits for the network.
// The synchronisation module is loaded only once the page is shown.
class SyncPage : public QGroupBox {
    Q_OBJECT
public:
    // Without the program's synchronisation the page only shows and keeps the choices.
    explicit SyncPage(SyncLink* sync, QWidget* parent = nullptr);
    ~SyncPage() override;

    // The choices of the settings file, and (once the page is shown) the password from the
    // secret store when it answers.
    void showSettings();
    // Writes the choices; a changed password goes to the secret store, and where there is none
    // the user is told that it is kept for this session only.
    void save();
    // Asking the server for its collections.
    bool searching() const { return searching_; }

    QLabel* lbServer;
    QLineEdit* edServer;
    QLabel* lbUser;
    QLineEdit* edUser;
    QLabel* lbPassword;
    QLineEdit* edPassword;
    QPushButton* btnFindCollections;
    QLabel* lbFound;
    QListWidget* lvCollections;
    QLabel* lbInterval;
    SpinEdit* seInterval;
    QPushButton* btnSyncNow;
    QLabel* lbSyncStatus;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The module, loaded now if need be; null (and said on the page) when it cannot be.
    SyncModule* module();
    void showPassword();
    void findCollections();
    void showAccount(const DavAccount& account);
    // Asks whether to trust the certificate; true when the user does.
    bool askTrust(const QString& fingerprint);
    // Shown by its name with what it holds, in the current language.
    void addCollection(const CollectionLabel& label, const QUrl& url, int kind, bool syncToken, bool chosen);
    void showReport(const SyncReport& report);
    void tellSessionOnly(const QString& detail);

    SyncLink* sync_;
    std::unique_ptr<SyncModule::Search> search_;
    // Certificates trusted so far, written with the other choices.
    QStringList trusted_;
    bool passwordEdited_ = false;
    bool searching_ = false;
    // Answers of the secret store for an earlier opening are not shown.
    int opening_ = 0;
    // The password of this opening is asked for (once the page is shown).
    bool passwordAsked_ = false;
};

// The plain-words result in the current language.
QString SyncStatusInLanguage(const SyncReport& report);
// That synchronisation cannot be used, and why, in the current language.
QString SyncUnavailableInLanguage(const SyncModuleFailure& failure);
