#pragma once

// A holiday is stored with its date at 00:00 in the latest year not after it was saved, and
// recurs on that day and month every year (29 February on 28 February in a common year).
// Editors, lists and reminders show the occurrence that matters now rather than that year.

// The first occurrence on or after the day of `moment`: today's holiday counts as coming.
double ComingOccurrence(double firstDT, double moment);

// The occurrence nearest to `moment`: the one an announcement whose notice ends there is for,
// even where a leap day shifts the announcement by a day.
double NearestOccurrence(double firstDT, double moment);
