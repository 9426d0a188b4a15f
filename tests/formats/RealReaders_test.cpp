/*
 * Writes rows with WriteCalendar and WriteContacts to temporary files and has outside readers
 * check them: Python scripts run through the Python fixture print JSON, which Json parses, and
 * khal runs with a config of its own. The other way round, Python scripts write a calendar and a
 * card that ReadCalendar and ReadContacts must turn into the expected rows. The calendar is also
 * written back and compared property by property. Each test works in its own QTemporaryDir, and
 * every program runs with TZ set to the tests' zone.
 */
#include "tests/formats/FormatFixtures.h"


#include "core/Codes.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace Formats;
using namespace FormatFixtures;

// Programs that no one here wrote read what the organizer writes, and write what it reads:
// Python's icalendar and vobject, and khal, all from Debian.
namespace {

// icalendar's view of a calendar: per item its summary, times, rule, alarms and X-LARKSPUR-.
const QString IcalendarReads = QStringLiteral(R"(
import sys, json
from icalendar import Calendar
calendar = Calendar.from_ical(open(sys.argv[1], 'rb').read())
items = []
for c in calendar.walk():
    if c.name not in ('VEVENT', 'VTODO'):
        continue
    item = {'kind': c.name, 'summary': str(c.get('summary', '')), 'description': str(c.get('description', '')),
            'status': str(c.get('status', ''))}
    for key in ('dtstart', 'due', 'dtend'):
        if c.get(key) is not None:
            item[key] = c.get(key).dt.isoformat()
    if c.get('rrule') is not None:
        item['rrule'] = c.get('rrule').to_ical().decode()
    item['alarms'] = [(a.get('trigger').to_ical().decode() + ' ' + a.get('trigger').params.get('RELATED', '')).strip()
                      for a in c.walk('VALARM')]
    item['x'] = {k: str(v) for k, v in c.items() if k.startswith('X-LARKSPUR')}
    items.append(item)
print(json.dumps(items))
)");

// vobject's view of calendars and cards.
const QString VobjectReads = QStringLiteral(R"(
import sys, json, vobject, base64
items = []
for o in vobject.readComponents(open(sys.argv[1], encoding='utf-8').read()):
    if o.name == 'VCALENDAR':
        for c in o.getChildren():
            if c.name in ('VEVENT', 'VTODO'):
                start = c.dtstart.value if hasattr(c, 'dtstart') else (c.due.value if hasattr(c, 'due') else None)
                items.append({'summary': c.summary.value, 'start': start.isoformat() if start is not None else ''})
    else:
        tels = sorted(','.join(t.params.get('TYPE', [])).lower() + ' ' + t.value for t in o.contents.get('tel', []))
        photo = o.photo.value if hasattr(o, 'photo') else b''
        photo = photo if isinstance(photo, bytes) else b''
        items.append({'fn': o.fn.value, 'family': o.n.value.family, 'given': o.n.value.given, 'tel': tels,
                      'bday': o.bday.value if hasattr(o, 'bday') else '', 'email': o.email.value if hasattr(o, 'email') else '',
                      'photo': base64.b64encode(photo).decode()})
print(json.dumps(items))
)");

// A calendar as icalendar writes it: a weekly event in New York with a ten-minute alarm, a
// yearly all-day birthday with two days' notice, a to-do due in UTC with an alarm an hour
// before, an event in Tokyo; TZIDs without VTIMEZONEs, as icalendar leaves them.
const QString IcalendarWrites = QStringLiteral(R"(
import sys, pytz
from datetime import datetime, date, timedelta
from icalendar import Calendar, Event, Todo, Alarm
def alarm(trigger, **parameters):
    a = Alarm()
    a.add('action', 'DISPLAY')
    a.add('description', 'Reminder')
    a.add('trigger', trigger, parameters=parameters)
    return a
ny, tokyo = pytz.timezone('America/New_York'), pytz.timezone('Asia/Tokyo')
calendar = Calendar()
calendar.add('prodid', '-//icalendar//test//EN')
calendar.add('version', '2.0')
yoga = Event()
yoga.add('uid', 'py-yoga'); yoga.add('summary', 'Yoga'); yoga.add('location', 'Studio 3')
yoga.add('dtstart', ny.localize(datetime(2024, 6, 4, 18, 0))); yoga.add('dtend', ny.localize(datetime(2024, 6, 4, 19, 0)))
yoga.add('rrule', {'freq': 'weekly', 'byday': 'TU'})
yoga.add_component(alarm(timedelta(minutes=-10)))
calendar.add_component(yoga)
tom = Event()
tom.add('uid', 'py-tom'); tom.add('summary', 'Tom'); tom.add('dtstart', date(1990, 8, 20)); tom.add('rrule', {'freq': 'yearly'})
tom.add_component(alarm(timedelta(days=-2)))
calendar.add_component(tom)
taxes = Todo()
taxes.add('uid', 'py-taxes'); taxes.add('summary', 'Taxes'); taxes.add('due', datetime(2024, 7, 31, 17, 0, tzinfo=pytz.utc))
taxes.add_component(alarm(timedelta(hours=-1), RELATED='END'))
calendar.add_component(taxes)
call = Event()
call.add('uid', 'py-tokyo'); call.add('summary', 'Call Tokyo')
call.add('dtstart', tokyo.localize(datetime(2024, 6, 5, 9, 0))); call.add('dtend', tokyo.localize(datetime(2024, 6, 5, 9, 30)))
calendar.add_component(call)
open(sys.argv[1], 'wb').write(calendar.to_ical())
)");

// A card as vobject writes it (3.0).
const QString VobjectWrites = QStringLiteral(R"(
import sys, vobject
card = vobject.vCard()
card.add('n').value = vobject.vcard.Name(family='Schmidt', given='Jörg')
card.add('fn').value = 'Jörg Schmidt'
for number, kind in (('+49 89 123', 'CELL'), ('+49 89 456', 'WORK')):
    tel = card.add('tel'); tel.value = number; tel.type_param = kind
card.add('email').value = 'joerg@example.org'
card.add('bday').value = '1975-04-01'
card.add('adr').value = vobject.vcard.Address(street='Leopoldstr. 5', city='München', code='80802', country='Germany')
card.add('note').value = 'Allergic to nuts, really; truly'
card.add('categories').value = ['Friends']
photo = card.add('photo'); photo.encoding_param = 'b'; photo.type_param = 'JPEG'
photo.value = b'\xff\xd8\xff\xe0' + bytes(range(256)) * 4 + b'\xff\xd9'
open(sys.argv[1], 'w', encoding='utf-8').write(card.serialize())
)");

// A script that fails or prints something else yields an empty array after the failed expectation,
// so the size checks that follow stop the test.
QJsonArray Json(const QByteArray& output)
{
    const QJsonDocument document = QJsonDocument::fromJson(output);
    EXPECT_TRUE(document.isArray()) << output.constData();
    return document.array();
}

// The QFile closes on return, so the bytes are on disk before a program opens the path; a failed
// open ends only this function, through ASSERT_TRUE, which needs a void function.
void WriteFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Uses EXPECT rather than ASSERT because ASSERT cannot return from a function that yields a value;
// a failed open gives empty bytes.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Five rows in the order the readers are expected to list them: a task repeating every 2 days, a
// completed one, one whose first time is an offset of 30 minutes after start, a yearly holiday
// with 3 days' notice, and a plan with no first time.
std::vector<ToDoItem> Rows()
{
    const QString title = QStringLiteral("Zahnarzt, Dr. Müller; 会議");
    return {
        {ToDoRow{0, mtTask, At(2024, 6, 3, 9, 30), At(2024, 6, 3, 9, 30), title, QStringLiteral("Line 1\nLine 2"), 2, ptDays, 1, ptHours}, {}},
        {ToDoRow{0, mtTask + mtCameDue, At(2024, 5, 2, 8), At(2024, 5, 2, 8), QStringLiteral("Done"), {}, 0, 0, 1, ptHours}, {}},
        {ToDoRow{0, mtAfterStart, 30 / 24.0 / 60.0, At(2024, 6, 1, 8, 30), QStringLiteral("After start"), {}, 0, 0, 5, ptMinutes}, {}},
        {ToDoRow{0, mtHoliday, At(2023, 12, 25), 0.0, QStringLiteral("Weihnachten"), QStringLiteral(""), 1, ptYears, 3, ptDays}, {}},
        {ToDoRow{0, mtPlan, std::nullopt, At(2024, 6, 4, 10), QStringLiteral("Meeting"), {}, 0, 0, 3, 0}, {}},
    };
}

}  // namespace

// icalendar reads every item of an export with its values; vobject reads it too, time zone and all.
TEST(RealReaders, PythonReadsTheCalendarExport)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("export.ics"));
    WriteFile(path, WriteCalendar(Rows(), Context()).text);

    const QJsonArray items = Json(Python(IcalendarReads, {path}));
    ASSERT_EQ(items.size(), 5);
    const QJsonObject task = items[0].toObject();
    EXPECT_EQ(task["kind"].toString(), QStringLiteral("VTODO"));
    EXPECT_EQ(task["summary"].toString(), QStringLiteral("Zahnarzt, Dr. Müller; 会議"));
    EXPECT_EQ(task["description"].toString(), QStringLiteral("Line 1\nLine 2"));
    // 09:30 on 3 June is expected back as 09:30+02:00, Berlin summer time.
    EXPECT_EQ(task["due"].toString(), QStringLiteral("2024-06-03T09:30:00+02:00"));
    // periodInt 2 with ptDays becomes a daily rule with interval 2.
    EXPECT_EQ(task["rrule"].toString(), QStringLiteral("FREQ=DAILY;INTERVAL=2"));
    EXPECT_EQ(task["alarms"].toArray(), QJsonArray{QStringLiteral("P0D END")});  // icalendar's form of PT0S
    // The elapse of 1 ptHours has no iCalendar property of its own and travels as
    // X-LARKSPUR-ACTIVE.
    EXPECT_EQ(task["x"].toObject()["X-LARKSPUR-ACTIVE"].toString(), QStringLiteral("1 Hours"));
    EXPECT_EQ(items[1].toObject()["status"].toString(), QStringLiteral("COMPLETED"));
    // An after-start row keeps its first time, 30/1440 of a day, as an offset written as PT30M.
    EXPECT_EQ(items[2].toObject()["x"].toObject()["X-LARKSPUR-AFTER-START"].toString(), QStringLiteral("PT30M"));
    const QJsonObject holiday = items[3].toObject();
    // The holiday is written as a date without a time, its yearly period as FREQ=YEARLY and its 3
    // days' notice as an alarm three days before.
    EXPECT_EQ(holiday["dtstart"].toString(), QStringLiteral("2023-12-25"));
    EXPECT_EQ(holiday["rrule"].toString(), QStringLiteral("FREQ=YEARLY"));
    EXPECT_EQ(holiday["alarms"].toArray(), QJsonArray{QStringLiteral("-P3D")});
    const QJsonObject plan = items[4].toObject();
    EXPECT_EQ(plan["dtstart"].toString(), QStringLiteral("2024-06-04T10:00:00+02:00"));
    // The plan that starts at 10:00 is expected to end at 11:30 and to carry no alarm.
    EXPECT_EQ(plan["dtend"].toString(), QStringLiteral("2024-06-04T11:30:00+02:00"));
    EXPECT_TRUE(plan["alarms"].toArray().isEmpty());

    // vobject lists the same five items in order and reads the zone offset the same way.
    const QJsonArray seen = Json(Python(VobjectReads, {path}));
    ASSERT_EQ(seen.size(), 5);
    EXPECT_EQ(seen[0].toObject()["start"].toString(), QStringLiteral("2024-06-03T09:30:00+02:00"));
    EXPECT_EQ(seen[4].toObject()["start"].toString(), QStringLiteral("2024-06-04T10:00:00+02:00"));
}

// khal takes the calendar and shows its events at their times.
TEST(RealReaders, KhalImportsTheCalendarExport)
{
    QTemporaryDir folder;
    const QString ics = folder.filePath(QStringLiteral("export.ics"));
    WriteFile(ics, WriteCalendar(Rows(), Context()).text);
    // The calendar folder starts empty, and khal's import fills it.
    QDir(folder.path()).mkpath(QStringLiteral("calendar"));
    const QString config = folder.filePath(QStringLiteral("khal.conf"));
    // Fixed date and time formats let the listing be matched as plain text, and both zones are the
    // tests' zone, so times show as written.
    WriteFile(config, QStringLiteral("[calendars]\n[[home]]\npath = %1\ntype = calendar\n[locale]\ntimeformat = %H:%M\n"
                                     "dateformat = %Y-%m-%d\nlongdateformat = %Y-%m-%d\ndatetimeformat = %Y-%m-%d %H:%M\n"
                                     "longdatetimeformat = %Y-%m-%d %H:%M\ndefault_timezone = %2\nlocal_timezone = %2\n")
                          .arg(folder.filePath(QStringLiteral("calendar")), Zone)
                          .toUtf8());
    auto khal = [&](const QStringList& arguments) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TZ"), Zone);
        // HOME points into the temporary folder, so anything khal keeps under the home folder
        // stays there.
        environment.insert(QStringLiteral("HOME"), folder.path());
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral("khal"), QStringList{QStringLiteral("-c"), config} + arguments);
        process.waitForFinished(-1);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
        return QString::fromUtf8(process.readAllStandardOutput());
    };
    // --batch imports without asking, since no one answers prompts here.
    khal({QStringLiteral("import"), QStringLiteral("--batch"), ics});
    const QString listed = khal({QStringLiteral("list"), QStringLiteral("2024-06-04"), QStringLiteral("1d")});
    EXPECT_TRUE(listed.contains(QStringLiteral("10:00-11:30 Meeting"))) << listed.toStdString();
    // The holiday was exported from 25 December 2023, so finding it on 25 December 2024 shows that
    // khal expands its yearly rule.
    const QString christmas = khal({QStringLiteral("list"), QStringLiteral("2024-12-25"), QStringLiteral("1d")});
    EXPECT_TRUE(christmas.contains(QStringLiteral("Weihnachten"))) << christmas.toStdString();
}

// vobject reads the contacts the organizer writes, as 3.0 and as 4.0 (vobject, a 3.0 reader,
// cuts a 4.0 data: URI at its comma: the picture is looked for in 3.0 only).
TEST(RealReaders, VobjectReadsTheContactExport)
{
    // A JPEG start marker, 500 filler bytes and an end marker make 506 bytes.
    const QByteArray jpeg = QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(500, 'j') + QByteArray("\xFF\xD9", 2);
    ContactRow anna;
    anna.firstName = QStringLiteral("Anna-Lena");
    // A semicolon and space in the last name must be escaped, or a reader would split the N value
    // and lose part of the family name.
    anna.lastName = QStringLiteral("Müller; Jr.");
    anna.birthday = At(1980, 3, 15);
    anna.mobilePhone = QStringLiteral("+49 170 1");
    anna.homePhone = QStringLiteral("+49 30 2");
    anna.mail = QStringLiteral("anna@example.org");
    anna.photo = jpeg;
    QTemporaryDir folder;
    // Both versions write to the same path, the second overwriting the first.
    for (const VCardVersion version : {VCardVersion::V30, VCardVersion::V40}) {
        const QString path = folder.filePath(QStringLiteral("contacts.vcf"));
        WriteFile(path, WriteContacts({{anna, {}}}, version, Zone, At(2024, 6, 1)).text);
        const QJsonArray cards = Json(Python(VobjectReads, {path}));
        ASSERT_EQ(cards.size(), 1);
        const QJsonObject card = cards[0].toObject();
        EXPECT_EQ(card["fn"].toString(), QStringLiteral("Anna-Lena Müller; Jr."));
        EXPECT_EQ(card["family"].toString(), QStringLiteral("Müller; Jr."));
        EXPECT_EQ(card["given"].toString(), QStringLiteral("Anna-Lena"));
        // The script sorts and lower-cases the types: the mobile number comes as cell and the home
        // number as home,voice.
        EXPECT_EQ(card["tel"].toArray(), (QJsonArray{QStringLiteral("cell +49 170 1"), QStringLiteral("home,voice +49 30 2")}));
        EXPECT_EQ(card["email"].toString(), QStringLiteral("anna@example.org"));
        // 4.0 writes the birthday in basic form, 3.0 with dashes.
        EXPECT_EQ(card["bday"].toString(), QString::fromLatin1(version == VCardVersion::V40 ? "19800315" : "1980-03-15"));
        if (version == VCardVersion::V30) {
            EXPECT_EQ(QByteArray::fromBase64(card["photo"].toString().toLatin1()), jpeg);
        }
    }
}

// Files that icalendar writes come in as the right rows and ring at the right times; read,
// written out and read again, they keep every property and give the same rows.
TEST(RealReaders, CalendarOfIcalendarComesInAndGoesOutWhole)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("python.ics"));
    // icalendar writes to the path given as the argument; the script's output is not used.
    Python(IcalendarWrites, {path});
    const QByteArray text = ReadFile(path);
    const CalendarRead read = ReadCalendar(text, Context());
    ASSERT_FALSE(read.error);
    // All four items come in although their TZIDs have no VTIMEZONE, and none is skipped.
    ASSERT_EQ(read.items.size(), 4u);
    EXPECT_TRUE(read.skipped.empty());

    // Tuesdays at 18:00 in New York are Wednesdays at midnight here.
    const ToDoItem& yoga = read.items[0];
    // 18:00 in New York summer time (UTC-4) is 22:00 UTC, which is 00:00 in Berlin on 5 June, the
    // row's show time.
    EXPECT_EQ(yoga.row, (ToDoRow{0, mtPlan, std::nullopt, At(2024, 6, 5), QStringLiteral("Yoga"), {}, 0, 0, 2, 0}));
    EXPECT_TRUE(yoga.origin.ringsFromKept);
    // Context().now is 1 June 12:00, so the first ring is ten minutes before the 5 June midnight
    // start, at 23:50 on 4 June.
    EXPECT_EQ(NextRingAfter(yoga.origin.original, Context().now, Zone), At(2024, 6, 4, 23, 50));
    // Asking from exactly that ring gives the one a week later, so a ring at the given time is not
    // returned again.
    EXPECT_EQ(NextRingAfter(yoga.origin.original, At(2024, 6, 4, 23, 50), Zone), At(2024, 6, 11, 23, 50));

    // The yearly all-day event becomes a holiday with 2 days' notice and does not ring from the
    // kept original.
    EXPECT_EQ(read.items[1].row, (ToDoRow{0, mtHoliday, At(1990, 8, 20), 0.0, QStringLiteral("Tom"), QStringLiteral(""), 1, ptYears, 2, ptDays}));
    EXPECT_FALSE(read.items[1].origin.ringsFromKept);
    // Due 17:00 UTC is 19:00 in Berlin; the alarm one hour before the end puts the row at 18:00
    // with one hour of elapse.
    EXPECT_EQ(read.items[2].row, (ToDoRow{0, mtTask, At(2024, 7, 31, 18), At(2024, 7, 31, 18), QStringLiteral("Taxes"), {}, 0, 0, 1, ptHours}));
    // 09:00 in Tokyo (UTC+9) is 00:00 UTC, which is 02:00 in Berlin; the file has no alarm for
    // this event.
    EXPECT_EQ(read.items[3].row, (ToDoRow{0, mtPlan, std::nullopt, At(2024, 6, 5, 2), QStringLiteral("Call Tokyo"), {}, 0, 0, 1, 0}));

    const QString again = folder.filePath(QStringLiteral("again.ics"));
    WriteFile(again, WriteCalendar(read.items, Context()).text);
    // Prints, per file, one JSON line that maps each UID to its sorted properties and alarms;
    // DTSTAMP is left out because each writer stamps its own time.
    const QString properties = QStringLiteral(R"(
import sys, json
from icalendar import Calendar
for path in sys.argv[1:]:
    items = {}
    for c in Calendar.from_ical(open(path, 'rb').read()).walk():
        if c.name in ('VEVENT', 'VTODO'):
            items[str(c['uid'])] = sorted(k + ':' + (b','.join(x.to_ical() for x in v) if isinstance(v, list) else v.to_ical()).decode()
                                          for k, v in c.items() if k not in ('DTSTAMP',)) + [a.to_ical().decode() for a in c.walk('VALARM')]
    print(json.dumps(items, sort_keys=True))
)");
    // One line per path, in argument order: the icalendar file, then the rewrite.
    const QList<QByteArray> both = Python(properties, {path, again}).trimmed().split('\n');
    ASSERT_EQ(both.size(), 2);
    // Equal lines mean the rewrite kept every property other than DTSTAMP and every alarm.
    EXPECT_EQ(both[0], both[1]);

    // Reading the rewrite must give the same rows in the same order, so a second round changes
    // nothing.
    const CalendarRead reread = ReadCalendar(ReadFile(again), Context());
    ASSERT_EQ(reread.items.size(), read.items.size());
    for (std::size_t i = 0; i < read.items.size(); ++i)
        EXPECT_EQ(reread.items[i].row, read.items[i].row) << i;
}

// A card that vobject writes comes in field by field, its photo included.
TEST(RealReaders, CardOfVobjectComesIn)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("python.vcf"));
    Python(VobjectWrites, {path});
    // The card is read as vobject wrote it, with its photo in base64.
    const ContactsRead read = ReadContacts(ReadFile(path));
    ASSERT_FALSE(read.error);
    ASSERT_EQ(read.items.size(), 1u);
    const ContactRow& row = read.items.front().row;
    EXPECT_EQ(row.lastName, QStringLiteral("Schmidt"));
    EXPECT_EQ(row.firstName, QStringLiteral("Jörg"));
    // The CELL number becomes the mobile phone and the WORK number the job phone.
    EXPECT_EQ(row.mobilePhone, QStringLiteral("+49 89 123"));
    EXPECT_EQ(row.jobPhone, QStringLiteral("+49 89 456"));
    EXPECT_EQ(row.mail, QStringLiteral("joerg@example.org"));
    EXPECT_EQ(row.birthday, At(1975, 4, 1));
    // The address parts that are set are joined with a comma and a space, and empty parts are left
    // out.
    EXPECT_EQ(row.address, QStringLiteral("Leopoldstr. 5, München, 80802, Germany"));
    // The comma and semicolon in NOTE come back plain.
    EXPECT_EQ(row.comment, QStringLiteral("Allergic to nuts, really; truly"));
    EXPECT_EQ(row.group, 3);
    // Rebuilds the script's photo: 4 start bytes, the values 0 to 255 four times and 2 end bytes,
    // 1030 bytes in all.
    QByteArray photo = QByteArray("\xFF\xD8\xFF\xE0", 4);
    for (int i = 0; i < 4; ++i)
        for (int b = 0; b < 256; ++b)
            photo.append(static_cast<char>(b));
    photo.append("\xFF\xD9", 2);
    EXPECT_EQ(row.photo, photo);
}
