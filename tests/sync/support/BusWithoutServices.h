#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A private session bus that starts no service on demand: the desktop's Secret Service, which
// an ordinary session bus would start when asked, is simply not there.
class BusWithoutServices {
public:
    BusWithoutServices();
    ~BusWithoutServices();
    BusWithoutServices(const BusWithoutServices&) = delete;
    BusWithoutServices& operator=(const BusWithoutServices&) = delete;

    // Empty when the daemon did not start.
    QString address() const { return address_; }

private:
    QTemporaryDir dir_;
    QProcess daemon_;
    QString address_;
};
