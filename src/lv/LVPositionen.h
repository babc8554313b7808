#pragma once
// The positions of one roof layer of the LV generation: the evaluators that
// ask the data pool for the position of one take-off object and file it,
// the summary positions spread over the positions of their take-off type,
// the base-time lines and the sales price of every position, and making one
// LV position anew from its Leistung.

#include "cad/aufmasskonstanten.h"

#include <QList>
#include <QStringList>
#include <QString>
#include <functional>
#include <map>
#include <set>

class TCADBase;
class TKante;
class TQivPersistent;
class TRinnenPunkt;
class TDachsystem;
class TVubPosition;
class TVubTitel;

// The shared list of created positions: every position filed for the layer
// being generated, in order; the position creation consults it. None
// outside a layer and while a covering module's LV entry runs.
extern QList<TVubPosition*>* ErstelltePositionen;

// The take-off quantities for which no layer of one LV generation had a
// Leistung: what is missing from the offer without a word unless it is
// said. A type one layer priced is no gap; of the layers that priced none,
// the largest quantity counts.
class TLVLuecken {
public:
    void Fehlt(const TMengenTyp& typ, double menge);
    void Gedeckt(const TMengenTyp& typ);
    // A covering module priced the roof: it makes its positions per face and
    // edge by its own rules and works the roof's points into the courses of
    // their edges (the hip's start and ends into the hip), so no roof point
    // is a gap.
    void DachpunkteImModul();
    // The types of the positions the LV holds: whichever layer or module
    // made them, they are priced.
    void GedecktDurch(TQivPersistent& titel);
    // This layer's quantities into the result.
    void SchichtEnde();
    // "Grat 28,405 m" per type, faces, edges and points in type order.
    QStringList Texte() const;

private:
    static int schluessel(const TMengenTyp& typ) { return int(typ.HauptTyp) * 256 + typ.UnterTyp; }
    std::map<int, double> m_schicht, m_gesamt;
    std::set<int> m_gedeckt;
    bool m_dachpunkteImModul = false;
};
// The gaps of the LV generation running; none outside it and while a
// covering module makes its own positions.
extern TLVLuecken* LVLuecken;

// Position type P belongs to the apportioning target T: same main kind and
// sub-kind, or roof faces of any kind for every roof face but a cut-out.
bool GehoertZuUmlageziel(const TMengenTyp& p, const TMengenTyp& t);

// Runs the action; an exception it raises is shown in the information box
// "Es ist ein Fehler aufgetreten" with its class and message, and the caller
// goes on with its next object.
void LVGeschuetzt(const std::function<void()>& action);

// The working lists of one layer. While one lives its list of created
// positions is ErstelltePositionen; its end frees the summary positions and
// the positions not yet filed into the title.
class TLVSchichtlauf {
public:
    TLVSchichtlauf(TVubTitel& titel, const QString& datei);
    ~TLVSchichtlauf();
    TLVSchichtlauf(const TLVSchichtlauf&) = delete;
    TLVSchichtlauf& operator=(const TLVSchichtlauf&) = delete;

    TVubTitel& Titel;
    // The layer's data-pool file.
    QString Datei;
    // The ordinary positions in creation order.
    QList<TVubPosition*> Positionen;
    // The positions marked for apportioning.
    QList<TVubPosition*> Sammelpositionen;
    QList<TVubPosition*> Erstellt;
    // The edge type and roof-point type the walk is at.
    TKantentyp Kantentyp = TKantentyp(0);
    TDachPunktTyp Punkttyp = TDachPunktTyp(0);
    // The slate module's way with summary positions: merged by name alone,
    // their site time spread in the lower-cased unit, their lines spread as
    // they are, each target receiving the same quantity per unit.
    bool NurNachNamen = false;

    // Merges the position into a summary position of the same name and
    // target (freeing it) or keeps it as a new one; takes it over.
    void SammelpositionAufnehmen(TVubPosition* neu);
    // Spreads every summary position over the positions of its target in
    // proportion to their quantities.
    void SammelpositionenUmlegen();
    // Base-time lines, filing into the title (which takes it over), price.
    void PositionAbschliessen(TVubPosition& p);
    // Every position of the list, in order.
    void PositionenAbschliessen();

    // Taken when it has a name and a long text or is a summary position;
    // sub-positions are filed without that test. Takes the position over.
    void PositionAblegen(TVubPosition* p, bool pruefen = true);

    void AuswertenFlaeche(TCADBase* flaeche);
    void AuswertenManuelleFlaeche(TCADBase* flaeche);
    void AuswertenKante(TKante* kante);
    void AuswertenPunkt(TCADBase* punkt);
    void AuswertenRinnenpunkt(TRinnenPunkt* punkt);
    // A placed roof-system part: one piece, or its length where the service
    // is sold by the metre.
    void AuswertenDachsystemteil(TDachsystem* teil);

private:
    enum class Felder { Keine, Dachort, DachortNeigung };
    TVubPosition* anfordern(const TMengenTyp& typ, TCADBase* objekt);
    void verknuepfen(TVubPosition& p, TCADBase* objekt, Felder felder);
    void fertigstellen(TVubPosition* p, TCADBase* objekt, Felder felder, bool mengeEins);
    void unterpositionenAblegen(const QList<TVubPosition*>& unter, TCADBase* objekt, Felder felder, bool mengeEins);
    void auswertenFlaeche(TCADBase* flaeche, bool manuell);
    void auswertenKantePunkt(TCADBase* objekt, const TMengenTyp& typ, Felder felder);
    template <class Action>
    void geschuetzt(const Action& action);

    QList<TVubPosition*>* m_vorher;
};

// The data pool's position for the take-off type with the project's
// remembered answers and Leistung choices, which it extends; the caller
// owns it.
TVubPosition* PositionFuerMengenTyp(const QString& datei, const TMengenTyp& typ, TCADBase* objekt,
                                    const QString& leistung, bool dialoge = false,
                                    const QStringList* werte = nullptr);

// The long text's fields: DACHORT the object's type name, and with
// mitNeigung NEIGUNG its slope with one decimal.
void FelderFuellen(TVubPosition& p, TCADBase* objekt, bool mitNeigung);

// Makes the position of the title anew from its Leistung, keeping its
// quantity, object link and time lines; the title then holds the new one at
// the old one's place and the old one is freed; the LV titles are rebuilt.
// None (and nothing changed) when no position came back.
TVubPosition* CreatePositionAmObjekt(TVubTitel& titel, TVubPosition* alt);
