/*
 * Keeps the data side of the flat roof: defaults, the binary stream, copying and the XML form of
 * the deck height and the insulation settings. Save writes the newest layout and Load reads it in
 * the same order, with version checks that let older streams in. CreateFromXML reads the
 * attributes SaveToXML writes. Both readers reset the insulation settings first, so a value the
 * file lacks falls back to its default. Strip width and base board are the exception: without the
 * newer pair they are derived from the older strip length.
 */
#include "building/Flachdach.h"

#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"

#include <cstring>

QIV_DEFINE_CLASS(TFlachDach);

namespace {

QString zahl(const char* format, double wert)
{
    // The invariant settings keep the number format independent of the user's locale, so the file
    // reads back anywhere: 3.14159 with "%.3f" gives 3.142.
    return Format(QString::fromLatin1(format), {wert}, TFormatSettings::Invariant());
}

void setze(pugi::xml_node e, const char* name, const QString& wert)
{
    e.append_attribute(name) = wert.toUtf8().constData();
}

// Present and not empty: the text; else none.
bool leseXMLAttribut(pugi::xml_node node, const char* name, QString& wert)
{
    pugi::xml_attribute a = node.attribute(name);
    if (!a)
        return false;
    // An attribute with an empty value also gets here and returns true, so callers test the text
    // themselves. A missing one leaves wert as it was.
    wert = QString::fromUtf8(a.value());
    return true;
}

double nichtNegativ(double v)
{
    return v < 0 ? 0 : v;
}

} // namespace

void InitGefaelledaemmungParameter(TGefaelledaemmungParameter& p)
{
    p = TGefaelledaemmungParameter{};
}

void SetzeStreifenAusAltwert(TGefaelledaemmungParameter& p, double streifenlaenge)
{
    // A stored length of 1.2 gives 0.1 and 0.5; 0 or a negative one gives 0 and 0.
    const bool gesetzt = streifenlaenge > 0;
    p.StreifenBreite = gesetzt ? 0.1 : 0;
    p.Grundplatte = gesetzt ? 0.5 : 0;
}

TFlachDach::TFlachDach()
{
    InitGefaelledaemmungParameter(Gefaelledaemmung);
}

void TFlachDach::SetOberkanteTragdecke(double value)
{
    // Setting the same value again does not mark the building as modified.
    if (OberkanteTragdecke == value)
        return;
    OberkanteTragdecke = value;
    SetModified(true);
}

void TFlachDach::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    OberkanteTragdecke = reader.ReadDouble();
    const quint8 v = GetClassVersion(StaticClass);
    TGefaelledaemmungParameter& g = Gefaelledaemmung;
    InitGefaelledaemmungParameter(g);
    // Each check follows the stream order, so an older stream simply ends earlier and the later
    // fields keep their defaults.
    if (v >= 1) {
        g.RUebrigeGesetzt = reader.ReadBoolean();
        g.RUebrige = reader.ReadDouble();
        g.DickeAnfang = reader.ReadDouble();
        g.DickeGrund = reader.ReadDouble();
        const quint8 ueber = reader.ReadByte();
        // An unknown byte such as 7 becomes 0 (not set), so a loaded value stays within 0 to 2.
        g.GefaelleUeber = ueber <= 2 ? ueber : 0;
        const quint8 kante = reader.ReadByte();
        g.Kante = kante <= 2 ? kante : 0;
        g.VerlegestartAmGully = reader.ReadBoolean();
        g.FangBestaetigt = reader.ReadBoolean();
    }
    if (v >= 2)
        g.Rohdichte = reader.ReadDouble();
    double altLaenge = 0;
    if (v >= 3) {
        altLaenge = reader.ReadDouble();
        // Read only to move past it; the value is not kept.
        reader.ReadByte();
    }
    // From version 4 on the stream holds both measures and altLaenge is ignored. Below version 3
    // altLaenge is still 0, so such a roof gets neither strip nor base board instead of the
    // defaults 0.1 and 0.5.
    if (v >= 4) {
        g.StreifenBreite = nichtNegativ(reader.ReadDouble());
        g.Grundplatte = nichtNegativ(reader.ReadDouble());
    } else
        SetzeStreifenAusAltwert(g, altLaenge);
}

void TFlachDach::Save(TQivWriteReader& writer)
{
    // Order and width of the writes must match Load. A new field belongs at the end, with a higher
    // ClassVersion and its own check in Load.
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    const TGefaelledaemmungParameter& g = Gefaelledaemmung;
    writer.WriteDouble(OberkanteTragdecke);
    writer.WriteByte(g.RUebrigeGesetzt ? 1 : 0);
    writer.WriteDouble(g.RUebrige);
    writer.WriteDouble(g.DickeAnfang);
    writer.WriteDouble(g.DickeGrund);
    writer.WriteByte(g.GefaelleUeber);
    writer.WriteByte(g.Kante);
    writer.WriteByte(g.VerlegestartAmGully ? 1 : 0);
    writer.WriteByte(g.FangBestaetigt ? 1 : 0);
    writer.WriteDouble(g.Rohdichte);
    // These two zeros fill the places that Load reads from version 3 on; without them the next two
    // doubles would be read from the wrong position.
    writer.WriteDouble(0.0);
    writer.WriteByte(0);
    writer.WriteDouble(g.StreifenBreite);
    writer.WriteDouble(g.Grundplatte);
}

TCADBase* TFlachDach::Clone()
{
    // The unique_ptr frees the copy if Assign throws; after release the caller owns it.
    auto kopie = std::make_unique<TFlachDach>();
    kopie->Assign(*this);
    return kopie.release();
}

void TFlachDach::Assign(TCADBase& source)
{
    inherited::Assign(source);
    if (auto* q = dynamic_cast<TFlachDach*>(&source)) {
        OberkanteTragdecke = q->OberkanteTragdecke;
        Gefaelledaemmung = q->Gefaelledaemmung;
    }
}

void TFlachDach::SaveToXML(pugi::xml_node node, qint32 width, qint32 height)
{
    pugi::xml_node e = SaveDachElement(node, width, height);
    const TGefaelledaemmungParameter& g = Gefaelledaemmung;
    setze(e, "OberkanteTragdecke", zahl("%.3f", OberkanteTragdecke));
    setze(e, "Class", QStringLiteral("Flachdach"));
    // Optional settings are left out while unset, and CreateFromXML takes the missing attribute as
    // not set.
    if (g.RUebrigeGesetzt)
        setze(e, "GDRUebrige", zahl("%.4f", g.RUebrige));
    setze(e, "GDDickeAnfang", zahl("%.4f", g.DickeAnfang));
    if (g.DickeGrund > 0)
        setze(e, "GDDickeGrund", zahl("%.4f", g.DickeGrund));
    if (g.GefaelleUeber == 1 || g.GefaelleUeber == 2)
        setze(e, "GDGefaelleUeber", g.GefaelleUeber == 1 ? QStringLiteral("Laenge") : QStringLiteral("Breite"));
    if (g.Kante == 1 || g.Kante == 2)
        setze(e, "GDKante", g.Kante == 1 ? QStringLiteral("Stumpf") : QStringLiteral("Stufenfalz"));
    // Written for both states because the default is true: leaving out a false would turn it into
    // true on reading.
    setze(e, "GDVerlegestartAmGully", g.VerlegestartAmGully ? QStringLiteral("1") : QStringLiteral("0"));
    if (g.FangBestaetigt)
        setze(e, "GDFangBestaetigt", QStringLiteral("1"));
    setze(e, "GDRohdichte", zahl("%.2f", g.Rohdichte));
    setze(e, "GDStreifenBreite", zahl("%.4f", g.StreifenBreite));
    setze(e, "GDGrundplatte", zahl("%.4f", g.Grundplatte));
}

void TFlachDach::CreateFromXML(pugi::xml_node node, qint32 width, qint32 height)
{
    inherited::CreateFromXML(node, width, height);
    if (pugi::xml_attribute a = node.attribute("OberkanteTragdecke"))
        OberkanteTragdecke = StrToFloat(QString::fromUtf8(a.value()), TFormatSettings::Invariant());
    TGefaelledaemmungParameter& g = Gefaelledaemmung;
    InitGefaelledaemmungParameter(g);
    QString t;
    // Returns whether feld was set; a missing or empty attribute leaves its present value.
    auto zahlAus = [&](const char* name, double& feld) {
        if (leseXMLAttribut(node, name, t) && !t.isEmpty()) {
            feld = StrToFloatAny(t);
            return true;
        }
        return false;
    };
    // The attribute's presence carries the flag, so even a stored 0.0000 counts as set.
    if (zahlAus("GDRUebrige", g.RUebrige))
        g.RUebrigeGesetzt = true;
    zahlAus("GDDickeAnfang", g.DickeAnfang);
    zahlAus("GDDickeGrund", g.DickeGrund);
    zahlAus("GDRohdichte", g.Rohdichte);
    // For a missing attribute pugixml gives an empty string, not null, so strcmp can run and the
    // result is 0.
    const char* ueber = node.attribute("GDGefaelleUeber").value();
    g.GefaelleUeber = std::strcmp(ueber, "Laenge") == 0 ? 1 : std::strcmp(ueber, "Breite") == 0 ? 2 : 0;
    const char* kante = node.attribute("GDKante").value();
    g.Kante = std::strcmp(kante, "Stumpf") == 0 ? 1 : std::strcmp(kante, "Stufenfalz") == 0 ? 2 : 0;
    if (leseXMLAttribut(node, "GDVerlegestartAmGully", t) && !t.isEmpty())
        g.VerlegestartAmGully = t != QLatin1String("0");
    if (leseXMLAttribut(node, "GDFangBestaetigt", t) && !t.isEmpty())
        g.FangBestaetigt = t != QLatin1String("0");
    // One of the two is enough to mark the newer form; the other then counts as 0, not as its
    // default.
    if (node.attribute("GDStreifenBreite") || node.attribute("GDGrundplatte")) {
        g.StreifenBreite = 0;
        g.Grundplatte = 0;
        zahlAus("GDStreifenBreite", g.StreifenBreite);
        zahlAus("GDGrundplatte", g.Grundplatte);
        g.StreifenBreite = nichtNegativ(g.StreifenBreite);
        g.Grundplatte = nichtNegativ(g.Grundplatte);
    } else {
        double alt = 0;
        zahlAus("GDStreifenLaenge", alt);
        SetzeStreifenAusAltwert(g, alt);
    }
}
