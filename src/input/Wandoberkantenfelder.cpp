/*
 * Puts a wall-top field under the eaves-height fields of a roof page and keeps the two in step.
 * WandoberkantenAnlegen finds the page's fields by object name, builds the widgets and gives each
 * record a TWandOK that listens to the eaves, overhang and pitch fields. A change there flows into
 * the wall top through Aktualisieren; a typed wall top flows back in verlassen, which sets the
 * eaves height and lets the calculator react. On pages 2 and 8 the first record also follows the
 * side that last got the focus, and turns bold when the sides' wall tops differ.
 */
#include "input/Wandoberkantenfelder.h"

#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "input/Dachrechner.h"
#include "input/Wandoberkante.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace {

const char* const Hinweis =
    "Wandoberkante = Schnitt der Außenwand mit der Dachfläche (Traufhöhe + Traufüberstand · tan Dachneigung)";

// Used for the first record only; further rows copy the label of their eaves row. On pages 2 and 8
// Seitenpruefung replaces this text once two sides were found.
const char* labelFuer(int seite)
{
    switch (seite) {
    case 2:
    case 3: return "Wandoberkante DF 1 in m :";
    case 6:
    case 7:
    case 8:
    case 9: return "Wandoberkante lange Seite in m :";
    case 10: return "Wandoberkante lange Seiten in m :";
    default: return "Wandoberkante in m :";
    }
}

// Object names of one side's two fields, and the side name that goes through Translate into the
// label.
struct SeitenDef {
    const char* Ueberstand;
    const char* Neigung;
    const char* Name;
};

// The first entry has to be the same pair as the page's record in WandOKFelder (tue1walm with
// neig1walm, w1uelw with w1nlw), because m_aktuell starts at 0 while the field pointers start with
// the record's pair.
std::vector<SeitenDef> seitenFuer(int seite)
{
    if (seite == 2)
        return {{"tue1walm", "neig1walm", "DF 1"},
                {"tue2walm", "neig2walm", "DF 2"},
                {"tue3walm", "neig3walm", "DF 3"},
                {"tue4walm", "neig4walm", "DF 4"}};
    if (seite == 8)
        return {{"w1uelw", "w1nlw", "lange Seite waagerecht"},  {"w1uesw", "w1nsw", "schmale Seite waagerecht"},
                {"w1ueww", "w1nww", "Walmseite waagerecht"},    {"w1uels", "w1nls", "lange Seite senkrecht"},
                {"w1uess", "w1nss", "schmale Seite senkrecht"}, {"w1uews", "w1nws", "Walmseite senkrecht"}};
    return {};
}

// indexOf sees only widgets placed directly in this grid; for others zeile and spalte stay
// untouched.
bool hatPosition(QGridLayout* raster, QWidget* w, int& zeile, int& spalte)
{
    const int i = raster->indexOf(w);
    if (i < 0)
        return false;
    int rs = 0, cs = 0;
    raster->getItemPosition(i, &zeile, &spalte, &rs, &cs);
    return true;
}

} // namespace

// The order counts: the first record gets the page's own label and the sides, and records of one
// eaves row must follow each other, since the row test looks only at the record before.
std::vector<TWandOKDef> WandOKFelder(int seite)
{
    switch (seite) {
    case 0: return {{"th", "tue", "neig"}};
    case 2: return {{"thwalm", "tue1walm", "neig1walm"}};
    case 3:
        return {{"th1kwalm", "tue1kwalm", "neig1kwalm"},
                {"th2kwalm", "tue2kwalm", "neig2kwalm"},
                {"th3kwalm", "tue3kwalm", "neig3kwalm"},
                {"th4kwalm", "tue4kwalm", "neig4kwalm"}};
    case 4: return {{"Thzelt", "tue1zelt", "neig1zelt"}};
    case 5: return {{"thturm", "tueturm", "neigturm"}};
    case 6: return {{"traufhoehe", "uel", "neiglu"}};
    case 7: return {{"mtraufhoehe", "muel", "mneiglu"}};
    case 8: return {{"w1th", "w1uelw", "w1nlw"}};
    case 9: return {{"w2th", "w2uelw", "w2nlw"}, {"w2ths", "w2uels", "w2nls"}};
    case 10: return {{"tbth", "tbue1w", "tbn1w"}, {"tbtha", "tbue1s", "tbn1s"}};
    default: return {};
    }
}

// Child of the wall-top field, so it is deleted with it. label may be null.
TWandOK::TWandOK(QLineEdit* traufe, QLineEdit* ueberstand, QLineEdit* neigung, QLineEdit* feld, QLabel* label,
                 TDachrechner& rechner)
    : QObject(feld), m_traufe(traufe), m_ueberstand(ueberstand), m_neigung(neigung), m_feld(feld), m_label(label),
      m_rechner(rechner)
{
    for (QLineEdit* q : {traufe, ueberstand, neigung})
        connect(q, &QLineEdit::textChanged, this, [this, q] { quelleGeaendert(q); });
    feld->installEventFilter(this);
}

// Call it once per object: a second call would connect the same fields again and run the handler
// twice per change.
void TWandOK::SetzeSeiten(std::vector<Seite> seiten, const QString& labelformat)
{
    m_seiten = std::move(seiten);
    m_labelformat = labelformat;
    // The label names the side in use and turns bold: as wide as its widest
    // text in bold from the start, so that the page's field column stays.
    if (m_label) {
        QFont fett = m_label->font();
        fett.setBold(true);
        const QFontMetrics fm(fett);
        int breite = 0;
        for (const Seite& s : m_seiten)
            breite = std::max(breite, fm.horizontalAdvance(Format(m_labelformat, {Translate(s.Name)})));
        m_label->setMinimumWidth(breite + 4);
    }
    for (size_t i = 0; i < m_seiten.size(); ++i)
        for (QLineEdit* q : {m_seiten[i].Ueberstand, m_seiten[i].Neigung}) {
            // The constructor has already connected the first side's fields. The focus filter is
            // needed on all of them, because the focus picks the side.
            if (q != m_ueberstand && q != m_neigung)
                connect(q, &QLineEdit::textChanged, this, [this, q] { quelleGeaendert(q); });
            q->installEventFilter(this);
        }
}

void TWandOK::Aktualisieren()
{
    m_feld->setText(WandoberkanteText(m_traufe->text(), m_ueberstand->text(), m_neigung->text()));
}

void TWandOK::Seitenpruefung()
{
    if (m_seiten.size() < 2)
        return;
    double lo = 0, hi = 0;
    bool erste = true;
    const double traufe = StrToFloatAny(m_traufe->text());
    for (const Seite& s : m_seiten)
        if (const auto w = Wandoberkante(traufe, StrToFloatAny(s.Ueberstand->text()), StrToFloatAny(s.Neigung->text()))) {
            // The first wall top sets both bounds; started from 0, a lone 3.5 would count as a
            // difference of 3.5.
            lo = erste ? *w : std::min(lo, *w);
            hi = erste ? *w : std::max(hi, *w);
            erste = false;
        }
    // Half a unit of the third decimal, the last one the field shows.
    const bool fett = hi - lo >= 0.0005;
    for (QWidget* w : {static_cast<QWidget*>(m_feld), static_cast<QWidget*>(m_label)}) {
        if (!w)
            continue;
        // Kept as the field's own, so that the page's bold row does not clear it.
        w->setProperty(EigenesFett, fett);
        QFont f = w->font();
        // The focus makes the text bold as well, but is kept out of the property, which records
        // only differing sides.
        f.setBold(fett || m_feld->hasFocus());
        w->setFont(f);
    }
    if (m_label)
        m_label->setText(Format(m_labelformat, {Translate(m_seiten[size_t(m_aktuell)].Name)}));
}

// The wall top is left alone while it is being typed or while verlassen sets the eaves height.
// Fields of a side not in use do not alter the text, but they can alter the comparison, so the
// check always runs.
void TWandOK::quelleGeaendert(QObject* sender)
{
    if (!m_busy && !m_feld->hasFocus() && (sender == m_traufe || sender == m_ueberstand || sender == m_neigung))
        Aktualisieren();
    Seitenpruefung();
}

// Returns false in every branch, so the watched fields still handle their events themselves.
bool TWandOK::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_feld) {
        if (event->type() == QEvent::FocusIn) {
            // Goes through the same conversion as the text in verlassen, so that another spelling
            // of the same number is no edit.
            m_eingang = FeldZahl(StrToFloatAny(m_feld->text()));
            // The page behaves as if the eaves height were being edited.
            m_rechner.editenter(m_traufe->objectName());
        } else if (event->type() == QEvent::FocusOut) {
            const auto grund = static_cast<QFocusEvent*>(event)->reason();
            if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason)
                verlassen();
        }
        return false;
    }
    if (event->type() == QEvent::FocusIn)
        for (size_t i = 0; i < m_seiten.size(); ++i)
            if ((watched == m_seiten[i].Ueberstand || watched == m_seiten[i].Neigung) && int(i) != m_aktuell) {
                // The pointers move before the refresh, because Aktualisieren reads the current
                // side through them, as verlassen does later.
                m_aktuell = int(i);
                m_ueberstand = m_seiten[i].Ueberstand;
                m_neigung = m_seiten[i].Neigung;
                Aktualisieren();
                Seitenpruefung();
            }
    return false;
}

// Turns the typed text into a number and that into an eaves height for the side in use: 3.2 at 45
// degrees with overhang 0.5 gives 2.7. The eaves height is written only if the number changed; the
// wall top is rounded to three decimals, and merely passing through the field must not carry that
// rounding over.
void TWandOK::verlassen()
{
    const QString text = m_feld->text();
    m_feld->setText(text.isEmpty() ? FeldZahl(0) : FeldZahl(StrToFloatAny(text)));
    const QString traufe = TraufhoeheText(m_feld->text(), m_ueberstand->text(), m_neigung->text());
    if (m_feld->text() != m_eingang && !traufe.isEmpty()) {
        // Setting the text fires textChanged; the flag holds back the refresh until the calculator
        // is done.
        m_busy = true;
        m_traufe->setText(traufe);
        m_rechner.Verlassen(m_traufe->objectName());
        m_busy = false;
    }
    // Runs without an edit too, so the field ends up with the wall top of the current eaves
    // height, or empty for an upright pitch.
    Aktualisieren();
}

int WandoberkantenAnlegen(int seite, QWidget* blatt, QGridLayout* raster, int ersteZeile, TDachrechner& rechner)
{
    const std::vector<TWandOKDef> felder = WandOKFelder(seite);
    const int breite = QFontMetrics(blatt->font()).horizontalAdvance(QStringLiteral("000,000")) + 16;
    // The last row taken. Starting one before ersteZeile makes the result 0 when no record could
    // be built, and 2 when rows 12 and 13 were filled from 12 on.
    int neueZeile = ersteZeile - 1;
    int letzteTraufzeile = -1;
    for (size_t i = 0; i < felder.size(); ++i) {
        auto* traufe = blatt->findChild<QLineEdit*>(QLatin1String(felder[i].Traufe));
        auto* ueberstand = blatt->findChild<QLineEdit*>(QLatin1String(felder[i].Ueberstand));
        auto* neigung = blatt->findChild<QLineEdit*>(QLatin1String(felder[i].Neigung));
        int zeile = 0, spalte = 0;
        if (!traufe || !ueberstand || !neigung || !hatPosition(raster, traufe, zeile, spalte))
            continue;
        // In a panel of its own: the page's direct children are its values.
        auto* panel = new QWidget(blatt);
        panel->setObjectName(QStringLiteral("WandoberkantePanel%1").arg(QLatin1String(felder[i].Traufe)));
        auto* fuellend = new QHBoxLayout(panel);
        fuellend->setContentsMargins(0, 0, 0, 0);
        auto* feld = new QLineEdit(panel);
        fuellend->addWidget(feld);
        feld->setObjectName(QStringLiteral("Wandoberkante%1").arg(QLatin1String(felder[i].Traufe)));
        feld->setFixedWidth(std::max(breite, traufe->minimumWidth()));
        feld->setProperty("Tag", traufe->property("Tag"));
        feld->setToolTip(Translate(QString::fromUtf8(Hinweis)));
        QLabel* label = nullptr;
        // Sister fields of one eaves row share one wall-top row.
        if (zeile != letzteTraufzeile) {
            ++neueZeile;
            QString text;
            if (i == 0) {
                text = Translate(QString::fromUtf8(labelFuer(seite)));
            } else if (QLayoutItem* links = raster->itemAtPosition(zeile, 0)) {
                // Without a label in column 0 of the eaves row the text stays empty.
                if (auto* l = qobject_cast<QLabel*>(links->widget()))
                    text = l->text();
            }
            label = new QLabel(text, blatt);
            label->setBuddy(feld);
            raster->addWidget(label, neueZeile, 0);
        }
        raster->addWidget(panel, neueZeile, spalte);
        letzteTraufzeile = zeile;
        // Only the first record can name sides, so only it gets its label. feld owns the new
        // object.
        auto* wand = new TWandOK(traufe, ueberstand, neigung, feld, i == 0 ? label : nullptr, rechner);
        if (i == 0) {
            std::vector<TWandOK::Seite> seiten;
            for (const SeitenDef& s : seitenFuer(seite)) {
                auto* u = blatt->findChild<QLineEdit*>(QLatin1String(s.Ueberstand));
                auto* n = blatt->findChild<QLineEdit*>(QLatin1String(s.Neigung));
                if (u && n)
                    seiten.push_back({u, n, QString::fromUtf8(s.Name)});
            }
            // A single side needs no name, so the label from labelFuer stays.
            if (seiten.size() >= 2)
                wand->SetzeSeiten(std::move(seiten), Translate(QStringLiteral("Wandoberkante %s in m :")));
        }
        // Texts already in the page send no signal, so the first values are filled in here, after
        // the sides are set.
        wand->Aktualisieren();
        wand->Seitenpruefung();
    }
    return neueZeile - ersteZeile + 1;
}
