#pragma once

#include "sync/DavDiscovery.h"

#include <QGroupBox>
#include <QStringList>

#include <memory>

class DavClient;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class SpinEdit;
class SyncScheduler;
struct SyncReport;

// The settings' page of synchronisation with a calendar server: the server, the user and the
// password (kept in the secret store), the collections the server offers, the interval, a
// synchronisation on demand and the result of the last one. Nothing here waits for the network.
class SyncPage : public QGroupBox {
    Q_OBJECT
public:
    // Without a scheduler (no program around it) the page only shows and keeps the choices.
    explicit SyncPage(SyncScheduler* scheduler, QWidget* parent = nullptr);
    ~SyncPage() override;

    // The choices of the settings file, and the password from the secret store when it answers.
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

private:
    void findCollections();
    void showAccount(const DavAccount& account);
    // Asks whether to trust the certificate; true when the user does.
    bool askTrust(const QString& fingerprint);
    void addCollection(const QString& name, const QUrl& url, int kind, bool syncToken, bool chosen);
    void showReport(const SyncReport& report);
    void tellSessionOnly(const QString& detail);

    SyncScheduler* scheduler_;
    std::unique_ptr<DavClient> probe_;
    DavDiscovery* discovery_ = nullptr;
    // Certificates trusted so far, written with the other choices.
    QStringList trusted_;
    bool passwordEdited_ = false;
    bool searching_ = false;
    // Answers of the secret store for an earlier opening are not shown.
    int opening_ = 0;
};

// The plain-words result in the current language.
QString SyncStatusInLanguage(const SyncReport& report);
