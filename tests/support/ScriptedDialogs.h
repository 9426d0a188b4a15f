#pragma once

#include "windowkit/Dialogs.h"

#include <QList>

#include <deque>

// Records every dialog the code under test would show and answers as the test told it.
// Installed for the lifetime of the object; the previous dialogs come back afterwards.
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        QString caption;
        QString text;
        Icon icon;
        Buttons buttons;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // Answers given in order; without one, a message box answers Ok (or Yes).
    void answerNext(Answer answer) { answers_.push_back(answer); }

    Answer message(QWidget* parent, const QString& caption, const QString& text, Icon icon,
                   Buttons buttons) override;
    // Records the link and reports success, or failure as a desktop without a browser does.
    bool openUrl(const QUrl& url) override;
    void failOpening(bool fail) { failOpening_ = fail; }

    // The font and colour dialogs give these choices in order; without one they are cancelled.
    // The starting values they were given are recorded.
    void chooseFont(const FontChoice& choice) { fontChoices_.push_back(choice); }
    void chooseColor(const QColor& choice) { colorChoices_.push_back(choice); }
    std::optional<FontChoice> font(QWidget* parent, const FontChoice& initial) override;
    std::optional<QColor> color(QWidget* parent, const QColor& initial) override;
    const QList<FontChoice>& fontsOffered() const { return fontsOffered_; }
    const QList<QColor>& colorsOffered() const { return colorsOffered_; }

    // The open-picture dialog gives these paths in order; without one it is cancelled. The
    // titles it was shown with are recorded.
    void choosePicture(const QString& path) { pictureChoices_.push_back(path); }
    QString openPicture(QWidget* parent, const QString& title) override;
    const QList<QString>& pictureTitles() const { return pictureTitles_; }

    // The open and save dialogs of files give these paths in order, whichever of the two is
    // shown; without one they are cancelled. What each was asked with is recorded.
    struct FileAsked {
        bool save;
        FileQuestion question;
    };
    void chooseFile(const QString& path) { fileChoices_.push_back(path); }
    QString openFile(QWidget* parent, const FileQuestion& question) override;
    QString saveFile(QWidget* parent, const FileQuestion& question) override;
    const QList<FileAsked>& filesAsked() const { return filesAsked_; }

    const QList<Shown>& shown() const { return shown_; }
    const QList<QUrl>& opened() const { return opened_; }
    void clear() { shown_.clear(); }

private:
    class Forwarder;
    QList<Shown> shown_;
    QList<QUrl> opened_;
    std::deque<Answer> answers_;
    bool failOpening_ = false;
    std::deque<FontChoice> fontChoices_;
    std::deque<QColor> colorChoices_;
    QList<FontChoice> fontsOffered_;
    QList<QColor> colorsOffered_;
    std::deque<QString> pictureChoices_;
    QList<QString> pictureTitles_;
    std::deque<QString> fileChoices_;
    QList<FileAsked> filesAsked_;
    std::unique_ptr<Dialogs> previous_;
};
