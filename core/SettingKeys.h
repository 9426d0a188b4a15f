#pragma once

// Every key of the configuration file, with the value it reads as when it is missing or cannot
// be read: the one place a new setting is added. Booleans are integers, any non-zero value
// true; colours are integers 0x00BBGGRR.
struct SettingName {
    const char* section;
    const char* key;
};

struct IntSetting {
    SettingName name;
    int defaultValue;
};

struct TextSetting {
    SettingName name;
    const char* defaultValue;
};

namespace Setting {

// The clock's view mode plus one: 1 tray icon, 3 free clock, anything else the analog clock.
inline constexpr IntSetting ProgramView{{"General", "ProgramView"}, 0};
// Empty: the desktop's language where a language file speaks it, else English.
inline constexpr TextSetting Language{{"General", "Language"}, ""};
inline constexpr IntSetting ReminderSound{{"General", "ReminderSound"}, 1};
inline constexpr IntSetting ReminderNotification{{"General", "ReminderNotification"}, 0};
// The time of day, as HH:mm, a reminder's "Tomorrow" postpones to.
inline constexpr TextSetting PostponeMorning{{"General", "PostponeMorning"}, "09:00"};
// The days of notice before a contact's birthday, 0 (on the day) to 365.
inline constexpr IntSetting BirthdayNotice{{"General", "BirthdayNotice"}, 0};

// Synchronisation with a calendar server: its address as typed, the user, the chosen
// collections (see sync/SyncAccount), the minutes between synchronisations and the SHA-256
// fingerprints of certificates the user chose to trust, blank-separated; how the chosen
// collections are shown (see settings/SyncSettings). The password is in the desktop's secret
// store, never here. No collection chosen: synchronisation is off.
inline constexpr TextSetting SyncServer{{"Synchronisation", "Server"}, ""};
inline constexpr TextSetting SyncUser{{"Synchronisation", "User"}, ""};
inline constexpr TextSetting SyncCollections{{"Synchronisation", "Collections"}, ""};
inline constexpr IntSetting SyncInterval{{"Synchronisation", "Interval"}, 15};
inline constexpr TextSetting SyncTrusted{{"Synchronisation", "TrustedCertificates"}, ""};
inline constexpr TextSetting SyncCollectionNames{{"Synchronisation", "CollectionNames"}, ""};

inline constexpr IntSetting Top{{"Clock", "Top"}, 0};
inline constexpr IntSetting Left{{"Clock", "Left"}, 0};
inline constexpr IntSetting VertSpace{{"Clock", "VertSpace"}, 3};
inline constexpr IntSetting HorisSpace{{"Clock", "HorisSpace"}, 7};
inline constexpr TextSetting FontName{{"Clock", "FontName"}, "MS Sans Serif"};
inline constexpr IntSetting FontSize{{"Clock", "FontSize"}, 8};
inline constexpr IntSetting FontColor{{"Clock", "FontColor"}, 0x800000};  // RGB(0, 0, 128)
inline constexpr IntSetting FontBold{{"Clock", "FontBold"}, 1};
inline constexpr IntSetting FontItalic{{"Clock", "FontItalic"}, 0};
inline constexpr IntSetting Color{{"Clock", "Color"}, 0xBFFCBA};  // RGB(186, 252, 191)

}  // namespace Setting
