#pragma once
// The input pages of `PageControl1` built from the page table with Qt
// layouts, the field entry wired to the calculators, the bold row, the label
// clicks and the page switch.

#include "input/Dachrechner.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

class QGridLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QTabWidget;
class QWidget;
class TFensterseite;

// The field texts answered from the page widgets, by object name (edit
// fields, check boxes and the result labels).
class TWidgetFelder : public TEingabeFelder {
public:
    explicit TWidgetFelder(QWidget* wurzel) : m_wurzel(wurzel) {}
    QString Text(const QString& feld) const override;
    void SetText(const QString& feld, const QString& text) override;
    bool Checked(const QString& feld) const override;
    void SetChecked(const QString& feld, bool value) override;
    bool Enabled(const QString& feld) const override;
    void SetEnabled(const QString& feld, bool enabled) override;
    void Fokus(const QString& feld) override;
    void SetFarbe(const QString& feld, qint64 farbe) override;
    void SetBild(const QString& knopf, TBild bild) override;

private:
    QWidget* finde(const QString& feld) const;
    QWidget* m_wurzel;
    // Fields found before: a calculation reads many, each a search of all
    // the pages' widgets.
    mutable QHash<QString, QPointer<QWidget>> m_gefunden;
};

class TEingabeseiten : public QObject {
public:
    // Adds the pages to the page control around the drawing page, which
    // becomes page 12.
    TEingabeseiten(QTabWidget* pageControl, QWidget* zeichnung);
    ~TEingabeseiten() override;

    TDachrechner& Rechner() { return *m_rechner; }
    TWidgetFelder& Felder() { return *m_felder; }
    // The roof-window page (page 23).
    TFensterseite* Fensterseite() const { return m_fenster; }

    // The page control's change: picture, insert hint, calculation, first field.
    void PageControl1Change();
    // (Re)loads the picture control's picture: ".jpg" before ".bmp"; none clears it.
    static void LoadSeitenGrafik(QLabel* bild);
    // The page sketch of the entered field.
    void Skizze(const QString& feld);
    // The label's field: the first focusable control of its parent with its row.
    void Label92Click(QLabel* label);
    // The bold row for the new active control.
    void ActiveControlChange(QWidget* neu);
    int LetzteFetteZeile() const { return m_letzteZeile; }
    // The field that holds the cursor with a text typed into it is left, as
    // a click elsewhere leaves it: an insertion by a button that takes no
    // focus sees its checks and questions first.
    void FokusfeldVerlassen();
    // Before the pages go: no leave handler or bold row runs any more while
    // the widgets are taken down and lose their focus.
    void Abschalten();

    // The live dormer check: a typed change waits 250 ms for the next key,
    // then the page recalculates silently; a failed run keeps the old preview.
    void LiveAnstossen(int seite);
    void GaubenLivePruefung(int seite);
    // Only the page shown counts for the page control's least size.
    void SeitenhoeheNurAktuell();
    void LiveNeuBerechnen(int seite);
    QTimer& LiveTimer() { return m_liveTimer; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* baueSeite(int index);
    // The leave of a field: its handler, unless a text not typed into since
    // it was written (no change).
    void verlassen(QLineEdit* edit);
    // The scroll area the page control lies in; null when it lies in none.
    QScrollArea* seitenRahmen() const;
    // The small "Neigungsrechner" button inside the right end of a pitch field.
    void neigungsknopf(QLineEdit* feld, QGridLayout* raster, int zeile, int spalte, int tag);
    QTabWidget* m_pc;
    TFensterseite* m_fenster = nullptr; // owned by its page
    std::unique_ptr<TWidgetFelder> m_felder;
    std::unique_ptr<TDachrechner> m_rechner;
    int m_letzteZeile = 0;
    bool m_verlassenLaeuft = false;
    bool m_aus = false;
    QTimer m_liveTimer;
    int m_liveSeite = -1;
};

// A text the live check takes: a whole number with "," or "." as the
// decimal separator, not one still being typed ("2,", "-").
bool IstVollstaendigeZahl(const QString& text);

// The page picture file of a picture control name, or empty when neither
// ".jpg" nor ".bmp" exists.
QString SeitenGrafikDatei(const QString& bildname);
