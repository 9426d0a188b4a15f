/*
 * Routes every modal dialog through one replaceable Dialogs object, kept in a function-local
 * static that starts as a QtDialogs and is swapped by install. QtDialogs maps the abstract icons,
 * buttons and answers to QMessageBox ones. It builds the font dialog with its colour button wired
 * back to this object's own color(). It wraps Qt's colour and file dialogs so that a cancel
 * becomes an empty optional or an empty path. The picture helpers supply the start folder and the
 * filter that openPicture passes on.
 */
#include "windowkit/Dialogs.h"

#include "windowkit/FontDialog.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QImageReader>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStandardPaths>

namespace {

// The one slot behind instance and install, made on first call so instance works before anything
// is installed. install refills it on nullptr, so it never stays empty.
std::unique_ptr<Dialogs>& installed()
{
    static std::unique_ptr<Dialogs> dialogs = std::make_unique<QtDialogs>();
    return dialogs;
}

// Icon::None, and any value outside the enumerators, falls out of the switch to NoIcon; Error
// becomes Qt's Critical.
QMessageBox::Icon toQt(Dialogs::Icon icon)
{
    switch (icon) {
    case Dialogs::Icon::Information: return QMessageBox::Information;
    case Dialogs::Icon::Warning: return QMessageBox::Warning;
    case Dialogs::Icon::Error: return QMessageBox::Critical;
    case Dialogs::Icon::Question: return QMessageBox::Question;
    case Dialogs::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Window managers elide a caption wider than its window. The title bar's font is the desktop's
// title font, often bold; beside the caption sit the window's icon and its buttons.
void MakeRoomForCaption(QMessageBox& box)
{
    QFont title = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    title.setBold(true);
    const QFontMetrics metrics(title);
    // Six line heights allow for the window's icon and caption buttons. For a caption 300 px wide
    // at a 20 px line height, the spacer asks for 300 + 6 × 20 = 420 px.
    constexpr int IconAndButtons = 6;
    const int width = metrics.horizontalAdvance(box.windowTitle()) + IconAndButtons * metrics.height();
    // The spacer sits in a new bottom row spanning every column, which holds the box at least that
    // wide. A box whose layout is not a grid is left as it is.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid)
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

}  // namespace

Dialogs& Dialogs::instance()
{
    return *installed();
}

std::unique_ptr<Dialogs> Dialogs::install(std::unique_ptr<Dialogs> dialogs)
{
    // The old object is moved out first so the caller gets it back and can reinstall it. A null
    // argument puts a fresh QtDialogs in rather than leaving an empty slot for instance to
    // dereference.
    std::unique_ptr<Dialogs> previous = std::move(installed());
    installed() = dialogs ? std::move(dialogs) : std::make_unique<QtDialogs>();
    return previous;
}

std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, const QString& caption, const QString& text,
                                            Dialogs::Icon icon, Dialogs::Buttons buttons)
{
    // The box is made with NoButton and then given exactly the buttons the Buttons value names.
    auto box = std::make_unique<QMessageBox>(toQt(icon), caption, text, QMessageBox::NoButton, parent);
    switch (buttons) {
    case Dialogs::Buttons::Ok: box->setStandardButtons(QMessageBox::Ok); break;
    case Dialogs::Buttons::OkCancel: box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Dialogs::Buttons::YesNo: box->setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    }
    MakeRoomForCaption(*box);
    return box;
}

Dialogs::Answer QtDialogs::message(QWidget* parent, const QString& caption, const QString& text,
                                   Icon icon, Buttons buttons)
{
    // exec returns the standard button pressed; any other result becomes Answer::Cancel. The box
    // is destroyed as soon as the switch's condition has been evaluated.
    switch (MakeMessageBox(parent, caption, text, icon, buttons)->exec()) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

std::optional<Dialogs::FontChoice> QtDialogs::font(QWidget* parent, const FontChoice& initial)
{
    // The colour button calls this object's virtual color(), so a subclass that answers colours
    // also answers the one asked from inside the font dialog.
    FontAndColorDialog dialog(parent, initial.font, initial.color,
                              [this](QWidget* owner, const QColor& color) { return this->color(owner, color); });
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return FontChoice{dialog.font(), dialog.color()};
}

std::optional<QColor> QtDialogs::color(QWidget* parent, const QColor& initial)
{
    // getColor returns an invalid colour on cancel, which becomes none here.
    const QColor chosen = QColorDialog::getColor(initial, parent);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

bool QtDialogs::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

QString QtDialogs::openPicture(QWidget* parent, const QString& title)
{
    return QFileDialog::getOpenFileName(parent, title, PicturesFolder(), PictureFileFilter());
}

QString QtDialogs::openFile(QWidget* parent, const FileQuestion& question)
{
    return QFileDialog::getOpenFileName(parent, question.title, question.start, question.filter);
}

QString QtDialogs::saveFile(QWidget* parent, const FileQuestion& question)
{
    return QFileDialog::getSaveFileName(parent, question.title, question.start, question.filter);
}

QString PictureFileFilter()
{
    QStringList patterns;
    // Each format Qt reads, such as "PNG" and "png", becomes "*.png". Duplicates fold into one and
    // the list is sorted, giving for example "All (*.bmp *.jpg *.png)".
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format).toLower());
    patterns.removeDuplicates();
    patterns.sort();
    return QStringLiteral("All (%1)").arg(patterns.join(QLatin1Char(' ')));
}

QString PicturesFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Falls back to the home folder when the platform gives no pictures location or that folder
    // does not exist.
    return !pictures.isEmpty() && QDir(pictures).exists() ? pictures : QDir::homePath();
}
