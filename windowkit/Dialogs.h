#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class QMessageBox;
class QWidget;

// Every modal dialog the program shows goes through this one interface, so that tests can
// install a scripted stand-in and never block on a real dialog.
class Dialogs {
public:
    enum class Icon { None, Information, Warning, Error, Question };
    enum class Buttons { Ok, OkCancel, YesNo };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Dialogs() = default;

    virtual Answer message(QWidget* parent, const QString& caption, const QString& text, Icon icon,
                           Buttons buttons) = 0;
    // The desktop's "open" for a file or link (browser, mail program). False when it failed.
    virtual bool openUrl(const QUrl& url) = 0;

    // A font with its colour, as the font dialog shows and returns it.
    struct FontChoice {
        QFont font;
        QColor color;
    };
    // The font and colour dialogs: the user's choice, none when cancelled.
    virtual std::optional<FontChoice> font(QWidget* parent, const FontChoice& initial) = 0;
    virtual std::optional<QColor> color(QWidget* parent, const QColor& initial) = 0;

    // The open-picture dialog, starting in the user's pictures folder and offering the picture
    // formats this system reads: the chosen file's full path, empty when cancelled.
    virtual QString openPicture(QWidget* parent, const QString& title) = 0;

    // What a file dialog starts with: its title, the folder or suggested file it starts in, and
    // its filter in Qt's form ("iCalendar (*.ics);;vCard (*.vcf)").
    struct FileQuestion {
        QString title;
        QString start;
        QString filter;
    };
    // The open and save dialogs of files: the chosen file's full path, empty when cancelled.
    // Saving over an existing file asks first.
    virtual QString openFile(QWidget* parent, const FileQuestion& question) = 0;
    virtual QString saveFile(QWidget* parent, const FileQuestion& question) = 0;

    // The installed implementation; the real Qt dialogs unless a test installed its own.
    static Dialogs& instance();
    // Takes ownership; nullptr restores the real dialogs. Returns the previous one.
    static std::unique_ptr<Dialogs> install(std::unique_ptr<Dialogs> dialogs);
};

// The real dialogs, shown with Qt.
class QtDialogs : public Dialogs {
public:
    Answer message(QWidget* parent, const QString& caption, const QString& text, Icon icon,
                   Buttons buttons) override;
    std::optional<FontChoice> font(QWidget* parent, const FontChoice& initial) override;
    std::optional<QColor> color(QWidget* parent, const QColor& initial) override;
    bool openUrl(const QUrl& url) override;
    QString openPicture(QWidget* parent, const QString& title) override;
    QString openFile(QWidget* parent, const FileQuestion& question) override;
    QString saveFile(QWidget* parent, const FileQuestion& question) override;
};

// The box QtDialogs::message shows, not shown yet. It is wide enough for its caption, which the
// window manager would elide otherwise.
std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, const QString& caption, const QString& text,
                                            Dialogs::Icon icon, Dialogs::Buttons buttons);

// The open-picture dialog's filter: every picture format Qt can read here, lower case.
QString PictureFileFilter();
// Where the open-picture dialog starts: the user's pictures folder, else the home folder.
QString PicturesFolder();
