#pragma once
// Right-click help: a right click on a button, label, check box, tab, plain
// edit or menu item opens a small help box with up to four short videos
// about that element, a search in the maker's knowledge base and a close
// button. Tool tips of such elements get the line "Für mehr Hilfe, klicke
// mit der rechten Maustaste" and are drawn by a larger hint window.
//
// An application event filter stands in for the mouse hook: the right
// button's release shows the help and is swallowed, and so is the context
// menu that the same click would open. The videos and the knowledge search
// come from the online services through hooks; the video index is asked
// for once per run.

#include <QDialog>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QMenu;

// The line added to the hints of elements with help.
QString HelpHintLine();

// --- help topics -------------------------------------------------------------------

struct THilfeThema {
    qint64 Id;
    qint64 ParentId; // -1 for the root
    const char* Titel;
};
const QList<THilfeThema>& HilfeThemen();
bool IsHelpTopic(qint64 id);
// The search text of a help context: the title of the topic's parent, or
// its own below the root; empty for 0, 100 and unknown numbers.
QString HelpSearchText(qint64 helpContext);

// --- controls ----------------------------------------------------------------------

// The help-context number of a widget or menu item (a TBitBtn's own, else
// the property "HelpContext").
qint64 HelpContextOf(const QObject* object);
void SetHelpContext(QObject* object, qint64 helpContext);
// Marks a control that handles its mouse buttons itself (the old mouse-down
// and mouse-up handlers) or opens its own context menu in code of its own.
void SetOwnMouseHandling(QWidget* control, bool own = true);
void SetOwnContextMenu(QWidget* control, bool own = true);

// "&&" kept as "&", every other "&" and every "..." removed, trimmed.
QString CleanCaption(const QString& caption);
bool HasHelpText(const QWidget* control);
bool HasOwnContextHandling(const QWidget* control);
bool IsPlainInputField(const QWidget* control);
// The cleaned caption, else the short hint, else the name.
QString ControlHelpTitle(const QWidget* control);
// The hint as shown: with the help line added where help exists.
QString HintTextFor(const QWidget* control, const QString& hint);

// --- the help box ------------------------------------------------------------------

struct TRechtsklickHilfe {
    QString Titel;      // shown in the box caption
    QString Suchtext;   // handed to the knowledge search
    QString Schluessel; // component name, the key into the video index
};
const TRechtsklickHilfe& RechtsklickHilfe();

// Help for a point on screen; true when a help box is on its way (built by
// a queued call).
bool MenuItemHelpAt(QMenu* menu, const QPoint& globalPos);
bool ControlHelpAt(QWidget* window, const QPoint& globalPos);
void ShowHelpBox(const QString& title, qint64 helpContext, const QString& fallbackSearchText, const QString& key);
// The box now open, or none.
QDialog* HelpBox();

// --- what the online services add ---------------------------------------------------

// The online services set these at start (InstallRechtsklickHilfeDienste);
// unset, the box shows the placeholder video and a disabled search button.
struct THilfeVideo {
    QString Titel;
    QString Adresse;
};
struct THilfeVideos {
    bool Eingetragen = false; // the index names the element: the box is drawn wider
    QList<THilfeVideo> Videos; // at most four, in order
};
// The videos of an element by its key (component name) and title.
using THilfeVideoSuche = std::function<THilfeVideos(const QString& key, const QString& title)>;
// Fetches the video index; empty when there is none.
extern std::function<THilfeVideoSuche()> HilfeVideoIndexHook;
// Whether a knowledge search can be shown, and showing it for a text.
extern std::function<bool()> HilfeSucheVerfuegbarHook;
extern std::function<void(const QString& suchtext)> HilfeSucheHook;

// The index is asked for once per run; tests start over.
bool VideoIndexTried();
void ResetVideoIndex();

// Opens a video: only https addresses; the player page in an app window of
// a Chromium-family browser on the PATH when there is one.
void OpenVideo(const QString& address);
QString FindAppBrowser();

// The application's hint window.
class TGrosserHinweis : public QWidget {
    Q_OBJECT
public:
    TGrosserHinweis();
    void SetHint(const QString& hint, const QPixmap& picture = {});
    QString MainText() const { return m_main; }
    QString ExtraText() const { return m_extra; }
    bool HasPicture() const { return !m_picture.isNull(); }
    QSize CalcHintRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_main;
    QString m_extra;
    QPixmap m_picture;
};

// Where a hint window of that size opens for the mouse at maus: below and
// right of it, else left of and above it where the screen ends there, and
// never beyond the screen's edges.
QPoint HinweisPosition(QPoint maus, QSize groesse, const QRect& bildschirm);

void RechtsklickHilfeInitialization();
void RechtsklickHilfeFinalization();
