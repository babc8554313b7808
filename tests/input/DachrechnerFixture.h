#pragma once
// The calculators over the in-memory field texts, with German numbers and
// a record of the repainted previews.

#include "CadTestSupport.h"
#include "foundation/PascalFormat.h"
#include "foundation/globals.h"
#include "input/Dachrechner.h"
#include "input/EingabeFelder.h"

class DachrechnerFixture : public cadtest::CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        DefaultFormatSettings() = TFormatSettings::German();
        rechner.VorschauNeuZeichnen = [this](int seite) { neuGezeichnet.append(seite); };
    }
    void TearDown() override
    {
        EingabeDachneigungen = true;
        GaubeStillRechnen = false;
        GaubeStillFehler = false;
        CadFixture::TearDown();
    }
    // Types the text into the field and leaves it, as the user does.
    void tippe(const char* feld, const char* text)
    {
        rechner.editenter(feld);
        felder.SetText(feld, QString::fromUtf8(text));
        rechner.Verlassen(feld);
    }
    QString text(const char* feld) const { return felder.Text(feld); }

    TSpeicherFelder felder;
    TDachrechner rechner{felder};
    QList<int> neuGezeichnet;
};
