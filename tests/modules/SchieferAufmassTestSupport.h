#pragma once
// A current project with one building for the slate take-off tests: flat
// faces built corner by corner, cut-outs, and slate pieces put into a
// face's module data as the module leaves them.

#include "ProjektTestSupport.h"

#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "foundation/PageWrt.h"
#include "foundation/globals.h"
#include "modules/SchieferAufmass.h"
#include "modules/Schiefertypes.h"
#include "modules/Vudureredi_Main.h"
#include "modules/dllmgr.h"

#include <QStringList>
#include <initializer_list>
#include <memory>

namespace schieferaufmasstest {

// An area through the corners, in their order.
inline std::unique_ptr<TFlaeche> Flaeche(std::initializer_list<RPunkt> ecken, TFlaechenTyp typ = ftDach,
                                         TInternalType unterTyp = itNone)
{
    return CreateFromArray<TFlaeche>(std::span<const RPunkt>(ecken.begin(), ecken.size()), typ, unterTyp, 0);
}

// A flat rectangle w x h with its lower left corner at (x, y).
inline std::unique_ptr<TFlaeche> Rechteck(double w, double h, double x = 0, double y = 0, TFlaechenTyp typ = ftDach,
                                          TInternalType unterTyp = itNone)
{
    return Flaeche({{x, y, 0}, {x + w, y, 0}, {x + w, y + h, 0}, {x, y + h, 0}}, typ, unterTyp);
}

class SchieferAufmassFixture : public projekttest::AktuellesProjektFixture {
protected:
    void SetUp() override
    {
        AktuellesProjektFixture::SetUp();
        m_einstellungen = UserSettings;
        m_modulId = ModulId;
        m_art = Schieferart;
        ModulId = SchieferModulId ? SchieferModulId : ModulIdVon("Vudureredi");
        Schieferart = saAltdeutsch;
        UserSettings.ao4Seiten = false;
        UserSettings.aoDachflaechen = true;
        UserSettings.aoDachgaubenFlaechen = true;
        UserSettings.aoFehlflaechenDach = true;
        UserSettings.aoKleinflaechenDach = 10;
        UserSettings.aoKleinflaechenWand = 10;
        haus = new TDach();
        haus->Name = QStringLiteral("Haus 1");
        projekt->Add(haus);
    }
    void TearDown() override
    {
        UserSettings = m_einstellungen;
        ModulId = m_modulId;
        Schieferart = m_art;
        AktuellesProjektFixture::TearDown();
    }
    TFlaeche* InsHaus(std::unique_ptr<TFlaeche> f)
    {
        TFlaeche* roh = f.get();
        haus->Add(f.release());
        return roh;
    }
    TFlaeche* FehlflaecheIn(TFlaeche& f, double menge, double x)
    {
        auto c = Rechteck(1, menge, x, 0.5, f.Typ, itFehl);
        TFlaeche* roh = c.get();
        f.Fehlflaechen->Add(c.release());
        return roh;
    }
    // Settings with the sortings and the pieces list of the face; the
    // pieces as given.
    TCADBase& Teile(TFlaeche& f, quint8 sortierungen, std::vector<std::unique_ptr<TFlaeche>> teile)
    {
        TAltdeutschFlaechenInfo& info = SchieferInfo(f);
        info.Sortierungen = sortierungen;
        TCADBase& daten = GetModulDatenObjekt(f);
        auto* liste = new TCADBase();
        for (auto& t : teile)
            liste->Add(t.release());
        daten.Insert(1, liste);
        return *liste;
    }
    // The whole document on a page writer of its own.
    void Zeichne()
    {
        drucker = std::make_unique<TPagePrinter>();
        drucker->BeginDoc();
        SchieferAufmassZeichnen(*drucker);
        drucker->EndDoc();
    }
    QStringList Texte() const
    {
        QStringList texte;
        for (int i = 0; i < drucker->PageCount(); ++i)
            texte << Texte(i);
        return texte;
    }
    QStringList Texte(int seite) const
    {
        QStringList texte;
        for (const auto& op : drucker->Canvas->Pages[size_t(seite)])
            if (op->Kind == pwText)
                texte << op->Text;
        return texte;
    }
    // The recorded text operations with exactly this text.
    std::vector<const TPWOp*> TextOps(const QString& text) const
    {
        std::vector<const TPWOp*> ops;
        for (int i = 0; i < drucker->PageCount(); ++i)
            for (const auto& op : drucker->Canvas->Pages[size_t(i)])
                if (op->Kind == pwText && op->Text == text)
                    ops.push_back(op.get());
        return ops;
    }

    TDach* haus = nullptr;
    std::unique_ptr<TPagePrinter> drucker;

private:
    RAnwender m_einstellungen;
    quint32 m_modulId = 0;
    quint8 m_art = 0;
};

} // namespace schieferaufmasstest
