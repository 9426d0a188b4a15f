#include "windowkit/Dialogs.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QMessageBox>

namespace {

// The window manager elides a caption wider than the box: the box leaves room for the caption in
// the desktop's bold title font and, beside it, the title bar's icon and three buttons, each
// about as wide as the font is high.
TEST(MessageBox, IsWideEnoughForItsCaption)
{
    QFont title = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    title.setBold(true);
    const QFontMetrics metrics(title);
    for (const QString& caption : {QStringLiteral("Addition of new task"), QStringLiteral("Edition of holiday list")}) {
        const auto box =
            MakeMessageBox(nullptr, caption, QStringLiteral("Enter a title."), Dialogs::Icon::Warning, Dialogs::Buttons::Ok);
        box->show();
        EXPECT_EQ(box->windowTitle(), caption);
        EXPECT_GE(box->width(), metrics.horizontalAdvance(caption) + 4 * metrics.height()) << caption.toStdString();
    }
}

}  // namespace
