#pragma once

#include "core/Codes.h"
#include "database/Database.h"
#include "database/Query.h"
#include "data/Announcement.h"
#include "store/Stores.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The data module: the one connection to Ls.lsb, the stores that write its tables, the address
// book's prepared reading statements and the reminder engine, which follows every change of
// ToDo the task store tells.
class TDataModule1 : public QObject {
    Q_OBJECT
public:
    explicit TDataModule1(QObject* parent = nullptr);
    ~TDataModule1() override;

    Database connVO;
    Stores stores{connVO};
    Query qrContactList;
    Query qrPerson;
    double NextShowDT = NoNextShowDT;

    // The reminder engine. Database errors propagate to the caller, except in RunTimerScan.
    // Start-up: the reminders the last run left unanswered are shown again; the after-start
    // tasks wait again for system start + their offset; then the first scan, which announces the
    // latest missed element of a series still within its active time, once. Another program
    // holding the database lets the start go on: the scan is tried again from the clock's tick.
    // From then on a change another program makes to the file is noticed, and every change the
    // task store tells recomputes NextShowDT.
    void PrepareAfterLoadTasks();
    // One-time tasks come due: announced while within their active time, marked come due.
    void CheckOnceTasks();
    // Repeating tasks and holidays come due: announced, then moved to their next due time.
    void CheckRegularTasks(bool atStartup);
    void UpdateNextShowDT();
    // A postponement chosen in a reminder window, counted from the time the window showed, or
    // from now when that time has passed already.
    void ApplyTaskAnswer(qint32 TDID, quint8 count, quint8 code, double baseTime);
    // A reminder window's answer: the postponement or, for a one-time task, that it is done, and
    // the end of the announcement's record, in one transaction.
    void AnswerReminder(const TaskAnswer& answer);
    // Several answers (every row of the missed reminders' list) in one transaction.
    void AnswerReminders(const std::vector<TaskAnswer>& answers);
    // A postponement never moves a repeating task or holiday past its next occurrence: when the
    // answer's would not come before it, that occurrence (which the answer would leave as it
    // is); none for a one-time task, a row gone, or a postponement that comes first.
    std::optional<double> NextOccurrenceFirst(const TaskAnswer& answer);
    // The contacts changed, or the birthdays' notice: the next time a birthday needs a scan is
    // looked up afresh (a birthday due now makes the next tick scan).
    void BirthdaysChanged();

    // The clock's tick: once NextShowDT has passed, scans with the clock timer switched off and
    // switches it on again however the scan ends. A scan another program's lock keeps out is
    // tried again quietly, and reported only once the lock has lasted a minute; any other
    // failure is reported at once, and tried again a minute later; each failure is reported
    // once. A tick inside a running scan does nothing. Runs no SQL otherwise.
    void RunTimerScan(const std::function<void(bool)>& setClockTimerEnabled);

    // The reminder windows' captions and the engine's messages by language key; the key itself
    // until the start-up gives it the language's lookup.
    std::function<QString(const QString&)> MessageLookup;
    // Opens the reminder windows of one scan, in the order announced; set by the start-up. The
    // engine itself opens no window.
    std::function<void(const Announcements&)> Announce;
    // Tells the user of a failure or of rows the engine leaves alone; set by the start-up. The
    // engine itself shows nothing.
    std::function<void(const QString&)> Report;
    // The days of notice before a contact's birthday (0: on the day); none until the start-up
    // sets it.
    std::function<int()> BirthdayNoticeDays;
    static constexpr int MaxBirthdayNoticeDays = 365;
    // For a row kept from a calendar file that rings at times of its own (several alarms, an
    // alarm of a plan, a rule its row cannot express): the first time after `after` that its
    // item rings as the row's edits here have changed it, or none. Given by the start-up, so that the
    // engine links no calendar code and the program loads none at start; without it such a row
    // rings once more at most.
    std::function<std::optional<double>(qint32 tdid, double after)> NextKeptRing;
    // For such a row: whether its item repeats by a rule of its own. Given by the start-up for
    // the same reason; without it such a row counts as repeating, so "Done" never completes it.
    std::function<bool(qint32 tdid)> KeptItemRepeats;
    // For such a row: what the ring at `ring` is for, so that its window names the item and shows
    // its own time. Given by the start-up too; without it the window shows the ring as a task's.
    std::function<std::optional<KeptItemTime>(qint32 tdid, double ring)> KeptRingItem;

private:
    struct Pending {
        Announcement announcement;
        QString captionKey;
    };
    struct OpenRecord {
        qint32 tdid;
        double taskTime;
    };

    struct AnsweredRow {
        double showDT;
        qint64 mesType;
        bool repeating;
        // Rings by the alarms of an item kept from a calendar file.
        bool ringsFromKept = false;
    };

    void DataModuleCreate();
    // The row an answer names; none when it was deleted while its window was open.
    std::optional<AnsweredRow> ReadAnsweredRow(const TaskAnswer& answer);
    // When the answer's postponement makes the row due again.
    static double PostponedUntil(const TaskAnswer& answer, const AnsweredRow& row, double now);
    // The task store's listener then recomputes NextShowDT; a birthday's postponement sets it.
    void Postpone(const TaskAnswer& answer);

    // Birthdays of the address book's contacts, announced by each scan without a row of their
    // own; their reminders carry the contact's key negated.
    int NoticeDays() const;
    void CheckBirthdays();
    // The title of a birthday on that day, while the contact still has it.
    std::optional<QString> BirthdayTitleOf(qint32 abid, double day);
    void ForgetStaleBirthdayReminders();
    std::optional<AnsweredRow> ReadAnsweredBirthday(const TaskAnswer& answer);
    void PostponeBirthday(qint32 abid, double day, double postponed);
    // The rows that ring from what they kept of a calendar item, announced at their NextRing,
    // which then moves on to the item's next ring.
    void CheckKeptRings();
    // "Done" to such a row: a one-time to-do is done and rings no more; true when the answer is
    // taken so.
    bool CompleteKeptRing(const TaskAnswer& answer);
    // A postponement of such a row rings it again at that time, before its next ring; `from`: the
    // ring postponed, whose occurrence the postponement holds for.
    bool PostponeKeptRing(qint32 tdid, double postponed, double from);
    // None for a row that does not ring from what it kept; else its next ring, if any.
    std::optional<std::optional<double>> KeptNextRing(qint32 tdid);
    // One scan of due rows, as the start-up or the timer runs it.
    void RunScan(bool atStartup);
    void ShowOpenRemindersAgain();
    void RetimeAfterStartTasks();
    void AddPending(Announcement announcement, const QString& captionKey);
    // Records the scan's new announcements as open, in the scan's transaction.
    void RecordPending();
    // Hands what the scan has decided to announce over to Announce.
    void AnnouncePending(bool atStartup);
    // The rows the scan left at "no next time" because their timing cannot be worked out, said
    // in one message; parked, they are not met again.
    std::optional<QString> UntimeableReport();
    // What to tell of a failed scan, if anything yet; sets when to try again.
    std::optional<QString> ScanFailed(const std::exception& error);
    void Tell(const std::optional<QString>& failure);
    // Outside a scan, which recomputes at its end.
    void TasksChanged();

    bool scanning_ = false;
    bool startupPending_ = false;
    // After a failed scan, no new one before this moment.
    double retryAfter_ = 0.0;
    // Since when the scans fail; 0.0 while they work.
    double failingSince_ = 0.0;
    bool failureReported_ = false;
    // The announcements of the scan that is running, and at start-up the reminders shown again.
    std::vector<Pending> pending_;
    std::vector<OpenRecord> open_;
    std::vector<std::pair<qint32, QString>> untimeable_;
    // The next time a birthday needs a scan, as the last scan left it.
    double nextBirthday_ = NoNextShowDT;
    TableSubscription tasksChanged_;
    TableSubscription contactsChanged_;
};
