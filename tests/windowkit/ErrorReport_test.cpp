/*
 * Checks that an exception thrown out of an event handler ends up as one error dialog with its
 * message, while later events are still delivered.
 */
#include "database/Database.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

namespace {

// Throws from its event handler the way a failing statement does.
class Failing : public QObject {
public:
    int handled = 0;
    bool event(QEvent* e) override
    {
        // Only User events are counted; others go to QObject as usual.
        if (e->type() != QEvent::User)
            return QObject::event(e);
        ++handled;
        // Throws on the first User event only, so the second shows whether processing went on.
        if (handled == 1)
            throw DatabaseError("database disk image is malformed");
        return true;
    }
};

TEST(ErrorReport, EscapedExceptionIsShownAndTheProgramGoesOn)
{
    ScriptedDialogs dialogs;
    Failing target;
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    QCoreApplication::processEvents();

    EXPECT_EQ(target.handled, 2);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("database disk image is malformed"));
    EXPECT_EQ(dialogs.shown()[0].icon, Dialogs::Icon::Error);
}

}  // namespace
