#pragma once

#include <memory>

// The sound that calls the user to a reminder.
class AlarmSound {
public:
    virtual ~AlarmSound() = default;
    // Starts the sound and returns at once; no sound system or no sound is no error.
    virtual void play() = 0;
};

// The freedesktop sound theme's "alarm-clock-elapsed" through libcanberra, which plays it with
// the desktop's own sound theme and settings. The library, and with it any sound system, is
// loaded at the first alarm, not at start-up; where it is missing the alarm stays silent.
class DesktopAlarmSound : public AlarmSound {
public:
    DesktopAlarmSound();
    ~DesktopAlarmSound() override;
    void play() override;

private:
    struct Canberra;
    std::unique_ptr<Canberra> canberra_;
    bool loadTried_ = false;
};
