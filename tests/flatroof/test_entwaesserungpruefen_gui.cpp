// The command "Entwässerung prüfen": an area that is no flat-roof area is
// refused with the reason; a flat-roof area is checked and the result told.
#include "FlachdachTestSupport.h"

#include "cad/Flachdachwand.h"
#include "flatroof/entwaesserungpruefenu.h"
#include "flatroof/ui/entwaesserungpruefendlgu.h"
#include "roofparts/Flachdachsystem.h"

using namespace cadtest;

namespace {

class EntwaesserungPruefenBefehl : public FlachdachProjekt {
protected:
    TFlaeche* Flachdachflaeche()
    {
        dach->IntersectFlaechen(true, false);
        for (int i = 0; i < dach->Count(); ++i)
            if (auto* f = dynamic_cast<TFlaeche*>(dach->Child(i));
                f && f->Typ == ftFlachdach && !dynamic_cast<TFlachdachwand*>(f))
                return f;
        return nullptr;
    }
};

TEST_F(EntwaesserungPruefenBefehl, AWallIsRefusedWithTheReason)
{
    ResetE3Freigaben();
    ShowEntwaesserungPruefen(Wand(0));
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_EQ(boxes.messages[0],
              QString::fromUtf8("Entwässerung prüfen: bitte zuerst die Flachdachfläche wählen (Detailansicht) und dann "
                                "den Knopf drücken.\n(keine Flachdachfläche gewählt)"));
    EXPECT_EQ(FindeE3Stempel(Wand(0)), -1);
}

TEST_F(EntwaesserungPruefenBefehl, AFlatRoofAreaIsCheckedAndTheResultTold)
{
    ResetE3Freigaben();
    TFlaeche* f = Flachdachflaeche();
    ASSERT_NE(f, nullptr);
    auto* g = new TGully(100);
    g->Verschieben(5, 5, f->GetPunkt(0)->Z);
    g->FlowRate = 10;
    g->BackwaterHeight = 0.035;
    dach->GetDachsystemteile()->Add(g);
    ShowEntwaesserungPruefen(f);
    ASSERT_EQ(boxes.messages.size(), 1);
    const QString& text = boxes.messages[0];
    EXPECT_TRUE(text.startsWith(QString::fromUtf8("Ergebnis: nicht bestanden - gesperrt – nicht freigegeben (")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("\n\nFEHLER (sperren die Gefälledämmung)\n- Pflichtangabe fehlt: "
                                                "Regenspende r(5,5)")));
    EXPECT_EQ(boxes.types[0], TMsgDlgType::mtWarning);
    EXPECT_GE(FindeE3Stempel(f), 0) << "a valid input leaves its stamp";
    EXPECT_FALSE(IsGefaelledaemmungFreigegeben(f));
}

} // namespace
