#include "tests/support/HolidayFixture.h"

#include "core/DateTime.h"
#include "core/SystemClock.h"
#include "database/Query.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

HolidayFixture::HolidayFixture()
{
    dm.Announce = [this](const Announcements& scan) { announced.insert(announced.end(), scan.begin(), scan.end()); };
}

double HolidayFixture::At(int year, int month, int day, int hour, int minute, int second)
{
    return DateTime::encode(QDate(year, month, day), QTime(hour, minute, second));
}

void HolidayFixture::SetNow(double moment)
{
    SystemClock::setNow(DateTime::toDateTime(moment));
}

qint32 HolidayFixture::SaveNew(double now, const QString& title, const QDate& date, int noticeDays,
                               const QString& description)
{
    // Set before the editor opens, so everything from opening to saving sees that moment.
    SetNow(now);
    editor.OpenNewHoliday();
    editor.edTitle->setText(title);
    editor.dtpToDoDate->setDate(date);
    editor.cbRemind->setChecked(noticeDays > 0);
    if (noticeDays > 0)
        editor.seActiveTime->setValue(noticeDays);
    editor.memComment->setPlainText(description);
    editor.bbOk->click();
    // Pressing OK must have closed the editor; if it stayed open, the key returned below is not
    // this holiday's.
    EXPECT_FALSE(editor.isVisible()) << title.toStdString();
    // The highest TDID is the row just inserted, provided the save went through.
    return LastKey();
}

HolidayFixture::Stored HolidayFixture::Read(qint32 tdid)
{
    Query q(dm.connVO);
    q.add(QStringLiteral("SELECT * FROM ToDo WHERE TDID = :TDID"));
    q.param(QStringLiteral("TDID")).setType(ParamType::Integer).setValue(tdid);
    q.open();
    if (q.eof())
        throw std::runtime_error("no row " + std::to_string(tdid));
    return {q.field(QStringLiteral("MesType")).asInteger(),    q.field(QStringLiteral("FirstDT")).asDateTime(),
            q.field(QStringLiteral("ShowDT")).asDateTime(),    q.field(QStringLiteral("Title")).asString(),
            q.field(QStringLiteral("Comment")).asString(),     q.field(QStringLiteral("Comment")).isNull(),
            q.field(QStringLiteral("PeriodInt")).asInteger(),  q.field(QStringLiteral("PeriodType")).asInteger(),
            q.field(QStringLiteral("ElapseInt")).asInteger(), q.field(QStringLiteral("ElapseType")).asInteger()};
}

qint32 HolidayFixture::LastKey()
{
    Query q(dm.connVO);
    q.add(QStringLiteral("SELECT Max(TDID) AS LastID FROM ToDo"));
    q.open();
    return static_cast<qint32>(q.field(QStringLiteral("LastID")).asInteger());
}

void HolidayFixture::TickAt(double moment)
{
    SetNow(moment);
    // The scan's completion callback is ignored; what it announces reaches announced through the
    // constructor's hook.
    dm.RunTimerScan([](bool) {});
}
