/*
 * Builds the modal about dialog at fixed pixel positions within a 269 × 344 client area. Small
 * helpers make the plain text lines and the link labels; each link runs a callback that asks
 * Dialogs to open a mail or web address. The constructor creates every widget first, then fills in
 * the name and version, sets the help context and centres the window. TranslateForm runs last,
 * once every named widget exists.
 */
#include "clock/uAbout.h"

#include "core/Codes.h"
#include "draw/ToolbarImages.h"
#include "lang/uLanguages.h"
#include "windowkit/Components.h"
#include "windowkit/Dialogs.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

#include <functional>

namespace {

constexpr int ClientWidth = 269;
constexpr int ClientHeight = 344;
constexpr int TextLeft = 64;
// 269 − 64 − 4 = 201 pixels, so the text column ends 4 pixels short of the right edge.
constexpr int TextWidth = ClientWidth - TextLeft - 4;
constexpr int LineHeight = 15;
const QColor NameColor(95, 65, 50);
const QColor LinkColor(0, 0, 251);

// A label that opens something when clicked, drawn as a link.
class LinkLabel : public QLabel {
public:
    // The link's blue colour and underline are set through its own font and palette, so other
    // labels keep theirs.
    LinkLabel(QWidget* parent, std::function<void()> click) : QLabel(parent), click_(std::move(click))
    {
        setCursor(Qt::PointingHandCursor);
        QFont underlined = font();
        underlined.setUnderline(true);
        setFont(underlined);
        QPalette blue = palette();
        blue.setColor(QPalette::WindowText, LinkColor);
        setPalette(blue);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLabel::mouseReleaseEvent(event);
        // The click fires only when the left button is released inside the label, so pressing and
        // then dragging off cancels it, as with a button.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            click_();
    }

private:
    std::function<void()> click_;
};

QLabel* textLine(QWidget* form, const char* name, const QString& text, int left, int top)
{
    // Each line runs to 4 pixels short of the right edge: starting at 63 it is 202 wide, starting
    // at 64 it is 201.
    QLabel* label = CreateComponent<QLabel>(form, name, {left, top, ClientWidth - left - 4, LineHeight});
    label->setText(text);
    return label;
}

QLabel* link(QWidget* form, const char* name, const QString& address, int top, std::function<void()> click)
{
    auto* label = new LinkLabel(form, std::move(click));
    label->setObjectName(QString::fromLatin1(name));
    label->setText(address);
    label->setToolTip(address);
    label->move(TextLeft, top);
    // Only the text itself is underlined and clickable, not the rest of the row. A longer address
    // is cut at 201 pixels, and its tooltip shows it in full.
    label->resize(std::min(label->sizeHint().width(), TextWidth), LineHeight);
    return label;
}

void useFont(QLabel* label, const char* family, int points, bool bold)
{
    QFont font(QString::fromLatin1(family), points);
    font.setBold(bold);
    label->setFont(font);
}

}  // namespace

TfrmAbout::TfrmAbout() : Form("frmAbout")
{
    setWindowTitle(QStringLiteral("About..."));
    setFixedSize(ClientWidth, ClientHeight);

    plLogo = CreateComponent<QFrame>(this, "plLogo", {11, 10, 36, 195});
    plLogo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // contentsRect is read after the panel's frame style is set, so the logo fills the area inside
    // the sunken frame, stretched to it by scaled contents.
    Image1 = CreateComponent<QLabel>(plLogo, "Image1", plLogo->contentsRect());
    Image1->setPixmap(AboutLogo());
    Image1->setScaledContents(true);

    // The design's 15 points would run the name past the window's edge.
    lbProgName = CreateComponent<QLabel>(this, "lbProgName", {TextLeft, 6, TextWidth, 20});
    useFont(lbProgName, "Courier New", 13, true);
    QPalette brown = lbProgName->palette();
    brown.setColor(QPalette::WindowText, NameColor);
    lbProgName->setPalette(brown);
    lbVer = CreateComponent<QLabel>(this, "lbVer", {TextLeft, 27, TextWidth, 17});
    useFont(lbVer, "Courier", 10, true);
    lbCopyright = textLine(this, "lbCopyright", QStringLiteral("© 2025 the Larkspur Organizer authors"), TextLeft, 47);
    lbInfo1 = textLine(this, "lbInfo1", QStringLiteral("This programm is designed and writed by:"), 63, 66);
    lbInfo2 = CreateComponent<QLabel>(this, "lbInfo2", {TextLeft, 79, TextWidth, 46});
    lbInfo2->setText(QStringLiteral("the Larkspur Organizer team"));
    lbInfo2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbInfo2->setWordWrap(true);
    lbFeedback = textLine(this, "lbFeedback", QStringLiteral("For feedback mail to:"), TextLeft, 129);
    // The callback captures the dialog; the label is the dialog's child and cannot outlive it.
    Label6 = link(this, "Label6", QString::fromLatin1(FeedbackAddress), 141, [this] { Label6Click(); });
    lbSupport1 = textLine(this, "lbSupport1", QStringLiteral("You can download a newest version of "), TextLeft, 160);
    lbSupport2 = textLine(this, "lbSupport2", QStringLiteral("programm and other products from:"), TextLeft, 172);
    Label9 = link(this, "Label9", QString::fromLatin1(WebSiteAddress), 185, [this] { Label9Click(); });
    Bevel1 = CreateComponent<QFrame>(this, "Bevel1", {10, 214, 252, 3});
    Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    lbLaws = CreateComponent<QLabel>(this, "lbLaws", {6, 223, 257, 73});
    useFont(lbLaws, "Courier New", 7, false);
    lbLaws->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbLaws->setWordWrap(true);
    lbLaws->setText(QStringLiteral("lbLaws"));
    btnOK = CreateComponent<QPushButton>(this, "btnOK", {181, 300, 75, 22});
    btnOK->setText(QStringLiteral("OK"));
    // accept ends exec() in the caller.
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    // Return and Escape both close it.
    setDialogButtons(btnOK, btnOK);

    lbProgName->setText(QString::fromLatin1(ApplicationTitle));
    lbVer->setText(QString::fromLatin1(Version));
    // The contents page tells about the program; no page of a window fits it better.
    setHelpContext(hcContents);
    // Centred after the fixed size is set, so the size used for centring is the final one.
    centreOnScreen();
    TranslateForm(this);
}

void TfrmAbout::Label6Click()
{
    Dialogs::instance().openUrl(QUrl(QStringLiteral("mailto:") + QString::fromLatin1(FeedbackAddress)));
}

void TfrmAbout::Label9Click()
{
    Dialogs::instance().openUrl(QUrl(QString::fromLatin1(WebSiteAddress)));
}
