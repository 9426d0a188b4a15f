#pragma once

#include "windowkit/Dialogs.h"

#include <QObject>
#include <QString>

class QWidget;

// The contact editor's open-picture dialog as the language files address it: its title is
// translated by "OpenPictureDialog1.Title". The dialog itself is shown through Dialogs.
class OpenPictureDialog : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Title MEMBER Title)
public:
    using QObject::QObject;

    // The chosen file's full path, empty when cancelled.
    QString Execute(QWidget* parent) const { return Dialogs::instance().openPicture(parent, Title); }

    QString Title = QStringLiteral("Associated photo...");
};
