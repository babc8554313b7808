#include "project/ManuelleMassen.h"

#include "cad/dachortaliase.h"
#include "foundation/Languages.h"
#include "project/StreamObjekte.h"

QIV_DEFINE_CLASS(TManuelleMasse);
QIV_DEFINE_CLASS(TManuelleMassenList);

TManuelleMasse::TManuelleMasse(const QUuid& dachortGUID) : DachortGUID(dachortGUID) {}

void TManuelleMasse::SetMenge(double menge)
{
    if (Count() > 0)
        throw Exception(Translate(QStringLiteral("ManuelleMasse: Menge kann nur kinderlosen Objekten zugewiesen werden!")));
    Menge = menge;
}

double TManuelleMasse::GetSumme() const
{
    if (Count() == 0)
        return Menge;
    double summe = 0;
    for (int i = 0; i < Count(); ++i)
        if (auto* m = dynamic_cast<const TManuelleMasse*>(Child(i)))
            summe += m->GetSumme();
    return summe;
}

void TManuelleMasse::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    DachortGUID = LeseGUID(reader);
    Menge = reader.ReadDouble();
}

void TManuelleMasse::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    SchreibeGUID(writer, DachortGUID);
    writer.WriteDouble(Menge);
}

TCADBase* TManuelleMasse::Clone()
{
    auto* kopie = new TManuelleMasse(DachortGUID);
    if (Count() == 0)
        kopie->SetMenge(GetSumme());
    else
        for (int i = 0; i < Count(); ++i)
            if (TCADBase* kind = Child(i))
                kopie->Add(kind->Clone());
    return kopie;
}

void TManuelleMasse::GetHint(QString& text, int level, bool)
{
    if (level == -1 || level == 0)
        text = GetDachortAnzeigenameFromGUID(DachortGUID);
    else if (level == 1)
        text = Format(QStringLiteral("%.3f"), {GetSumme()});
    else
        text.clear();
}
