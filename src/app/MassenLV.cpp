// The LV check of the main window: does the LV still belong to the layer
// build-up and the drawing, and is it made anew when not.
#include "app/massenermittlung.h"
#include "cad/Kante.h"
#include "datapool/vubContainer.h"
#include "datapool/vubSchicht.h"
#include "datapool/vubSchichtenAufbau.h"
#include "foundation/ui/VirtualTrees.h"
#include "lv/Entwaesserungsschicht.h"
#include "lv/LVErzeugung.h"
#include "lv/LVGrundlage.h"
#include "lv/LVHandarbeit.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/globals.h"
#include "lv/LVStatus.h"
#include "project/Projekt.h"

#include <optional>

namespace {

bool HatEintraege(const std::unique_ptr<TVubContainer>& liste)
{
    return liste && liste->Count() > 0;
}

// A layer below a drainage folder, or the drainage layer the program adds
// itself, whose folder is spelt without the umlaut.
bool HatEntwaesserungsSchicht(const TProjekt& projekt)
{
    const TCADBase* aufbau = projekt.NeueindeckungSchichten.get();
    for (int i = 0; aufbau && i < aufbau->Count(); ++i)
        if (auto* s = dynamic_cast<TVubSchicht*>(aufbau->Items(i));
            s && (IstEntwaesserungsSchicht(s->GetSchichtDatei()) || IstEntwaesserungsSchicht(*s)))
            return true;
    return false;
}

bool IstTraufe(TKantentyp t)
{
    return t == ktTraufe || t == ktSteigTraufeLinks || t == ktSteigTraufeRechts;
}

// Yes, No or Cancel to the offer of gutters for a drainage layer.
int RinnenFrage(const char* frage)
{
    return JournalMessageDlg(Translate(QString::fromUtf8(frage)), TMsgDlgType::mtInformation, mbYesNoCancel);
}

// The question before a rebuild; when the rebuild would drop typed values,
// it names them and "Nein" is its default.
bool NeuErzeugen(TLVAenderung aenderung, const QStringList& verloren)
{
    QString frage = Translate(aenderung == TLVAenderung::Schichten
                                  ? QStringLiteral("Der Schichtaufbau hat sich geändert.\rSoll das LV neu erzeugt werden?")
                                  : QStringLiteral("Die Zeichnung wurde nach dem Erstellen des LV geändert.\rSoll das LV "
                                                   "neu erzeugt werden?"));
    TMsgDlgButtons knoepfe = mbYesNo;
    if (!verloren.isEmpty()) {
        frage += QStringLiteral("\r\r")
                 + Translate(QStringLiteral("Diese Eingaben gehen dabei verloren, ihr Objekt gibt es in der Zeichnung "
                                            "nicht mehr:"))
                 + QStringLiteral("\r") + verloren.join(QStringLiteral("\r"));
        knoepfe |= mbNeinVorgabe;
    }
    return JournalMessageDlg(frage, TMsgDlgType::mtConfirmation, knoepfe) == mrYes;
}

} // namespace

void TMassen::CheckLVAktuell()
{
    // Without the generation there is nothing to bring up to date, and nothing to ask.
    if (!AktuellesProjekt || !LVErzeugung)
        return;
    // The page "LV Ansicht" holds the LV while it is shown: without it the
    // check would find no groups and build over the user's edits.
    const TLVAnsichtKlammer ansicht(*this);
    TProjekt& projekt = *AktuellesProjekt;
    TCADBase* manuell = projekt.GetNummerierungsliste(1);
    bool manuelleTraufe = false, manuelleRinne = false;
    for (int i = 0; i < manuell->Count(); ++i)
        if (auto* k = dynamic_cast<TKante*>(manuell->Items(i))) {
            manuelleTraufe |= IstTraufe(k->GetKantentyp());
            manuelleRinne |= k->GetKantentyp() == ktDachrinne;
        }
    if (projekt.Massenermittlungsart == 1) {
        if (manuelleTraufe && !manuelleRinne && HatEntwaesserungsSchicht(projekt)) {
            const int antwort = RinnenFrage(
                "Du hast in Deinem Dachschichtaufbau Entwässerung angegeben, Traufen definiert aber keine "
                "Dachrinnen! Soll das Programm automatisch in der Länge der Traufen auch Dachrinnenkanten erzeugen "
                "und ausschreiben?");
            if (antwort == mrCancel)
                return;
            if (antwort == mrYes) {
                std::vector<TCADBase*> rinnen;
                for (int i = 0; i < manuell->Count(); ++i)
                    if (auto* k = dynamic_cast<TKante*>(manuell->Items(i)); k && IstTraufe(k->GetKantentyp())) {
                        auto* klon = static_cast<TKante*>(k->Clone());
                        klon->SetKantentyp(ktDachrinne);
                        rinnen.push_back(klon);
                    }
                for (TCADBase* r : rinnen)
                    manuell->Add(r);
            }
        }
    } else if (!(projekt.Rinnen && projekt.Rinnen->Count() > 0) && !RinnenAngebotAbgelehnt) {
        if ((!HatEintraege(projekt.Positionsgruppen) || LVGrundlageGeaendert(projekt) != TLVAenderung::Keine)
            && HatEntwaesserungsSchicht(projekt)) {
            const int antwort = RinnenFrage(
                "Du hast in Deinem Dachschichtaufbau Entwässerung angegeben, aber noch keine Dachrinnen erzeugt! "
                "Soll das Programm an den Traufen automatisch Dachrinnen erzeugen und ausschreiben?");
            if (antwort == mrCancel)
                return;
            if (antwort == mrNo)
                RinnenAngebotAbgelehnt = true;
            if (antwort == mrYes && StartRinnenEingabe)
                StartRinnenEingabe();
        }
    }
    // A rebuild that gives the LV the project had is no change of it.
    TProjekt* vorher = AktuellesProjekt;
    std::optional<QByteArray> lvVorher;
    do {
        TProjekt& p = *AktuellesProjekt;
        bool neu = !HatEintraege(p.Positionsgruppen) || LVNeuErzwingen;
        LVNeuErzwingen = false;
        // Outdated only when what the LV is made from changed; an edit of
        // the LV, a saved and opened project, options closed unchanged are none.
        if (!neu)
            if (const TLVAenderung aenderung = LVGrundlageGeaendert(p); aenderung != TLVAenderung::Keine) {
                p.PositionenVerknuepfen();
                neu = NeuErzeugen(aenderung, HandarbeitOhneObjekt(p));
                // Kept: the LV counts for the project as it is now.
                if (!neu)
                    LVGrundlageMerken(p);
            }
        if (neu) {
            if (!lvVorher)
                lvVorher = p.IsModified() ? QByteArray() : p.LVAbdruck();
            ClearLVAnsicht();
            if (LVTree)
                LVTree->setUpdatesEnabled(false);
            struct BaumDanach {
                TMassen& m;
                ~BaumDanach()
                {
                    if (m.LVTree)
                        m.LVTree->setUpdatesEnabled(true);
                    m.SetupInspektor();
                }
            } baum{*this};
            // Each run starts unstopped: a restart asked for by the last one
            // must not repeat this loop for ever.
            ResetLVAbbruchStatus();
            LVErzeugung();
        }
        // A covering module may have put another project in place.
        TProjekt& jetzt = *AktuellesProjekt;
        if (LVAbbruchStatus == lvaLaeuft) {
            LVGrundlageMerken(jetzt);
            // The article information has no page of single positions.
            if (Programmodus != pmArtikelinfo)
                FillLVTree();
            continue;
        }
        // The manual titles stay in their own list; the rest of the groups goes.
        if (jetzt.Positionsgruppen) {
            if (jetzt.AllgemeinePositionen)
                jetzt.Positionsgruppen->DeleteThat(
                    [&](TQivPersistent* e) { return jetzt.AllgemeinePositionen->IndexOf(e) >= 0; });
            jetzt.Positionsgruppen->FreeChildren();
        }
        jetzt.GewaehlteVarianten.Clear();
        if (jetzt.Leistungsauswahl)
            jetzt.Leistungsauswahl->FreeThat([](TQivPersistent* e) { return !IstVortextStreichung(e); });
        // The LV titles point into the groups just freed.
        jetzt.BuildLVTitel();
    } while (LVAbbruchStatus == lvaNeustart);
    if (lvVorher && !lvVorher->isEmpty() && AktuellesProjekt == vorher && vorher->LVAbdruck() == *lvVorher)
        vorher->LVMarkenLoeschen();
}
