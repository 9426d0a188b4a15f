#!/usr/bin/python3
"""The other device: Python's caldav library working on the same calendar as the organizer.

other_device.py URL USER PASSWORD COMMAND [ARGS...]; URL is the calendar collection. Prints JSON.
other_device.py URL USER PASSWORD serve: reads one command a line (a JSON array of COMMAND and ARGS)
and answers each with a line {"answer": ...} or {"error": "..."}, until its input ends.
  list                               every to-do and event: uid, kind, summary, status, alarm triggers
                                     ("END " before one relative to the end)
  get UID                            the item's iCalendar text
  create-todo UID SUMMARY [ALARM...] a to-do due tomorrow at 09:00, an alarm ALARM minutes before due
                                     for each one given
  create-undated-todo UID SUMMARY    a to-do without a due date
  create-event UID SUMMARY [ALARM]   a one-hour event tomorrow at 10:00 with an alarm
  rename UID SUMMARY                 changes the summary
  complete UID                       marks a to-do completed
  delete UID
"""
import datetime
import json
import sys

import caldav
import icalendar


def calendar(url, user, password):
    client = caldav.DAVClient(url=url, username=user, password=password)
    return caldav.Calendar(client=client, url=url)


def component(item):
    for part in item.icalendar_instance.walk():
        if part.name in ("VTODO", "VEVENT"):
            return part
    return None


def describe(item):
    part = component(item)
    alarms = []
    for alarm in part.walk("VALARM"):
        trigger = alarm.get("TRIGGER")
        related = "END " if trigger.params.get("RELATED") == "END" else ""
        alarms.append(related + str(trigger.to_ical(), "utf-8"))
    return {
        "uid": str(part.get("UID")),
        "kind": part.name,
        "summary": str(part.get("SUMMARY", "")),
        "status": str(part.get("STATUS", "")),
        "alarms": alarms,
    }


def new_item(kind, uid, summary, alarms, dated=True):
    tomorrow = datetime.datetime.now(datetime.timezone.utc).replace(microsecond=0) + datetime.timedelta(days=1)
    cal = icalendar.Calendar()
    cal.add("prodid", "-//other device//caldav test//EN")
    cal.add("version", "2.0")
    part = icalendar.Todo() if kind == "VTODO" else icalendar.Event()
    part.add("uid", uid)
    part.add("summary", summary)
    part.add("dtstamp", datetime.datetime.now(datetime.timezone.utc).replace(microsecond=0))
    if kind == "VTODO":
        if dated:
            part.add("due", tomorrow)
    else:
        part.add("dtstart", tomorrow)
        part.add("dtend", tomorrow + datetime.timedelta(hours=1))
    for alarm_minutes in alarms:
        alarm = icalendar.Alarm()
        alarm.add("action", "DISPLAY")
        alarm.add("description", summary)
        alarm.add("trigger", datetime.timedelta(minutes=-int(alarm_minutes)))
        part.add_component(alarm)
    cal.add_component(part)
    return cal.to_ical().decode("utf-8")


def answer(cal, command, args):
    if command == "list":
        items = list(cal.todos(include_completed=True)) + list(cal.events())
        return sorted((describe(item) for item in items), key=lambda d: d["uid"])
    if command == "get":
        return {"data": cal.object_by_uid(args[0]).data}
    if command in ("create-todo", "create-event"):
        text = new_item("VTODO" if command == "create-todo" else "VEVENT", args[0], args[1], args[2:])
        saved = cal.save_todo(text) if command == "create-todo" else cal.save_event(text)
        return {"url": str(saved.url)}
    if command == "create-undated-todo":
        return {"url": str(cal.save_todo(new_item("VTODO", args[0], args[1], [], dated=False)).url)}
    if command == "rename":
        item = cal.object_by_uid(args[0])
        component(item)["SUMMARY"] = icalendar.vText(args[1])
        item.save()
        return {"ok": True}
    if command == "complete":
        cal.todo_by_uid(args[0]).complete()
        return {"ok": True}
    if command == "delete":
        cal.object_by_uid(args[0]).delete()
        return {"ok": True}
    raise ValueError("unknown command " + command)


def serve(cal):
    for line in sys.stdin:
        command, *args = json.loads(line)
        try:
            reply = {"answer": answer(cal, command, args)}
        except Exception as error:  # the step failed; the device goes on
            reply = {"error": "%s: %s" % (type(error).__name__, error)}
        print(json.dumps(reply), flush=True)


def main():
    url, user, password, command, *args = sys.argv[1:]
    cal = calendar(url, user, password)
    if command == "serve":
        serve(cal)
    else:
        print(json.dumps(answer(cal, command, args)))


if __name__ == "__main__":
    main()
