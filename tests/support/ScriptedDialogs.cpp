/*
 * Provides a test double for the program's Dialogs. The constructor installs a Forwarder in its
 * place and keeps the previously installed object, and the destructor puts that object back. Each
 * dialog call records what it was asked and answers from a queue the test filled beforehand. When
 * the queue is empty, the call falls back to a default answer or to a cancelled dialog.
 */
#include "tests/support/ScriptedDialogs.h"

// Dialogs::install takes ownership, so the installed object forwards to this one.
class ScriptedDialogs::Forwarder : public Dialogs {
public:
    // The forwarder holds only a reference, so the ScriptedDialogs object must stay alive while
    // the forwarder is installed. The destructor reinstalls the previous dialogs before that
    // object goes away.
    explicit Forwarder(ScriptedDialogs& target) : target_(target) {}
    Answer message(QWidget* parent, const QString& caption, const QString& text, Icon icon,
                   Buttons buttons) override
    {
        return target_.message(parent, caption, text, icon, buttons);
    }
    std::optional<FontChoice> font(QWidget* parent, const FontChoice& initial) override
    {
        return target_.font(parent, initial);
    }
    std::optional<QColor> color(QWidget* parent, const QColor& initial) override
    {
        return target_.color(parent, initial);
    }
    bool openUrl(const QUrl& url) override { return target_.openUrl(url); }
    QString openPicture(QWidget* parent, const QString& title) override { return target_.openPicture(parent, title); }
    QString openFile(QWidget* parent, const FileQuestion& question) override
    {
        return target_.openFile(parent, question);
    }
    QString saveFile(QWidget* parent, const FileQuestion& question) override
    {
        return target_.saveFile(parent, question);
    }

private:
    ScriptedDialogs& target_;
};

// install returns the dialogs it replaces, and they are kept in previous_ for the destructor.
ScriptedDialogs::ScriptedDialogs()
    : previous_(Dialogs::install(std::make_unique<Forwarder>(*this)))
{
}

ScriptedDialogs::~ScriptedDialogs()
{
    Dialogs::install(std::move(previous_));
}

Dialogs::Answer ScriptedDialogs::message(QWidget*, const QString& caption, const QString& text,
                                         Icon icon, Buttons buttons)
{
    shown_.append({caption, text, icon, buttons});
    if (!answers_.empty()) {
        const Answer answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    // With no scripted answer left, a Yes/No box answers Yes and every other button set answers
    // Ok.
    return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
}

namespace {

// Copies the front element out before popping it. An empty queue gives nullopt, which the callers
// treat as a cancelled dialog.
template <typename T>
std::optional<T> takeFront(std::deque<T>& queue)
{
    if (queue.empty())
        return std::nullopt;
    T front = queue.front();
    queue.pop_front();
    return front;
}

}  // namespace

std::optional<Dialogs::FontChoice> ScriptedDialogs::font(QWidget*, const FontChoice& initial)
{
    fontsOffered_.append(initial);
    return takeFront(fontChoices_);
}

std::optional<QColor> ScriptedDialogs::color(QWidget*, const QColor& initial)
{
    colorsOffered_.append(initial);
    return takeFront(colorChoices_);
}

bool ScriptedDialogs::openUrl(const QUrl& url)
{
    opened_.append(url);
    return !failOpening_;
}

QString ScriptedDialogs::openPicture(QWidget*, const QString& title)
{
    pictureTitles_.append(title);
    // A cancelled dialog becomes an empty path.
    return takeFront(pictureChoices_).value_or(QString());
}

QString ScriptedDialogs::openFile(QWidget*, const FileQuestion& question)
{
    // Open and save dialogs share one queue of choices; the flag records which of the two was
    // shown.
    filesAsked_.append({false, question});
    return takeFront(fileChoices_).value_or(QString());
}

QString ScriptedDialogs::saveFile(QWidget*, const FileQuestion& question)
{
    filesAsked_.append({true, question});
    return takeFront(fileChoices_).value_or(QString());
}
