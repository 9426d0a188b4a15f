#pragma once

#include "windowkit/Form.h"

class QFrame;
class QLabel;
class QPushButton;

// Where users write to the project and where its newest version is found.
inline constexpr char FeedbackAddress[] = "larkspur-organizer@example.org";
inline constexpr char WebSiteAddress[] = "https://larkspur-organizer.example.org/";

// The about box: the program's name and version, credits, the feedback address and the web
// site as links the desktop opens, and a short notice from the language file. Made for one
// showing, modal.
class TfrmAbout : public Form {
    Q_OBJECT
public:
    static constexpr char Version[] = "1.0.0";

    TfrmAbout();

    QFrame* plLogo;
    QLabel* Image1;
    QLabel* lbProgName;
    QLabel* lbVer;
    QLabel* lbCopyright;
    QLabel* lbInfo1;
    QLabel* lbInfo2;
    QLabel* lbFeedback;
    QLabel* Label6;
    QLabel* lbSupport1;
    QLabel* lbSupport2;
    QLabel* Label9;
    QFrame* Bevel1;
    QLabel* lbLaws;
    QPushButton* btnOK;

    // The links: the user's mail program with a new message, the browser with the web site.
    // Whether the desktop could open them is not looked at.
    void Label6Click();
    void Label9Click();
};
