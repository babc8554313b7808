// Long texts and field values of a Leistung built from pool texts. The input
// is cut at NUL bytes: the field-value template, the long text, the text of
// the text object "Kopf", the value of the individual field "Feld", the name
// of the variant chosen in the list "Farbe", and the include text "Kopf".
// Every expansion must end, whatever brings back its own placeholder.
#include "FuzzSupport.h"

#include "datapool/vubLoader.h"
#include "datapool/vubScriptHost.h"
#include "datapool/vubTypes.h"
#include "foundation/SysUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    const QList<QByteArray> parts = fuzzsupport::Parts(fuzzsupport::Bytes(data, size), 6);
    const auto part = [&](int i) { return i < parts.size() ? QString::fromUtf8(parts[i]) : QString(); };
    NewDatenpool();

    auto* farbe = new TVubVariantList;
    farbe->Name = QStringLiteral("Farbe");
    auto* variant = new TVubVariant;
    variant->Name = part(4);
    variant->LangtextName = part(4) + QStringLiteral("$@Farbe");
    variant->Description = QStringLiteral("&Feld");
    variant->VariantList = farbe;
    farbe->Add(variant);
    Datenpool.GlobaleVariantenlisten->Add(farbe);

    auto* kopf = new TVubTextObjekt;
    kopf->Name = QStringLiteral("Kopf");
    kopf->Text = part(2);
    Datenpool.Texte->Add(kopf);
    Datenpool.Textobjekte.append(kopf);
    auto* include = new TVubScriptUnit;
    include->Name = QStringLiteral("INC_Kopf");
    include->Text = part(5);
    Datenpool.ScriptUnits->Add(include);

    TGUID guid;
    CreateGUIDCompat(guid);
    auto des = TVubIFFieldDes::CreateBuiltIn(guid, QStringLiteral("Feld"), QString());
    TVubIFFieldDes* feld = des.get();
    Datenpool.FeldDefinitionen->Add(des.release());

    {
        TVubLeistung leistung;
        leistung.Name = QStringLiteral("Name $Farbe");
        leistung.Langtext = part(1);
        leistung.VariantLists = {farbe};
        leistung.ResetVariantenlisten();
        leistung.IndividualFields = std::make_unique<TVubIndividualFeldListe>(&leistung);
        auto* wert = new TVubIndividualFeld;
        wert->Beschreibung = feld;
        wert->Wert = std::make_unique<TVubIFDataField>(feld);
        wert->Wert->Text = part(3);
        leistung.IndividualFields->Add(wert);
        leistung.BindIndividualFields();

        QStringList lines;
        for (int chosen = 0; chosen < 2; ++chosen) {
            if (chosen)
                leistung.SelectVariant(variant);
            leistung.GetLangtext(lines, true, true, true);
            leistung.GetLangtext(lines, false, false, false);
            (void)leistung.GetName();
            (void)leistung.GetFeldwert(part(0), true, false, false);
            (void)leistung.GetFeldwert(part(0), false, false, true);
        }
    }
    try {
        (void)ResolveIncludes(part(0));
    } catch (const Exception&) {
    }
    FreeDatenpool();
    return 0;
}
