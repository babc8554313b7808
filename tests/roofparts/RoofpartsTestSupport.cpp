/*
 * Converts roof parts to old-format bytes and to and from XML, and offers geometry checks for
 * tests. The scale setter writes the globals DrawFaktor and ZoomFaktor, so its effect outlasts the
 * call.
 */
#include "RoofpartsTestSupport.h"

#include "cad/Flaeche.h"

#include <cmath>

namespace rooftest {

QByteArray AlteFassung(TQivPersistent& objekt, const TQivPersistentClass& klasse, quint8 version, int weniger)
{
    QByteArray bytes = cadtest::Saved(objekt);
    // Header: one marker byte, the int32 count, then one byte per level.
    bytes[5 + klasse.Level()] = char(version);
    // Cuts from the tail only, so the dropped bytes must be the last ones written.
    bytes.chop(weniger);
    return bytes;
}

std::unique_ptr<TFlachdachsystem> AusXML(const char* xml)
{
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml)) << xml;
    pugi::xml_node e = doc.first_child();
    const TQivPersistentClass* cls = FindStreamClassByName(QString::fromUtf8(e.name()));
    EXPECT_TRUE(cls) << e.name();
    if (!cls)
        return nullptr;
    auto teil = std::unique_ptr<TFlachdachsystem>(dynamic_cast<TFlachdachsystem*>(cls->NewInstance()));
    teil->CreateFromXML(e, 300, 200);
    return teil;
}

pugi::xml_node ZuXML(TCADBase& teil, pugi::xml_document& doc)
{
    teil.SaveToXML(doc, 300, 200);
    // The node is a handle into doc, which must outlive it.
    return doc.last_child();
}

std::vector<TFlaeche*> Flaechen(TCADBase& teil)
{
    return FlaechenIn(teil);
}

bool Bei(const RPunkt& a, const RPunkt& b)
{
    return std::fabs(a.X - b.X) < 1e-9 && std::fabs(a.Y - b.Y) < 1e-9 && std::fabs(a.Z - b.Z) < 1e-9;
}

// Averages the corners, not the area; without points the result is the origin.
RPunkt Mitte(TFlaeche& f)
{
    RPunkt s{};
    for (int i = 0; i < f.Count(); ++i) {
        s.X += f.Punkt(i)->X / f.Count();
        s.Y += f.Punkt(i)->Y / f.Count();
        s.Z += f.Punkt(i)->Z / f.Count();
    }
    return s;
}

void setzeMassstab(double n)
{
    DrawFaktor = 1;
    ZoomFaktor = 3779.52 / n;
    // Division may round off n, so ZoomFaktor moves one representable double per pass, upwards
    // when the quotient is too large.
    for (int i = 0; i < 8 && 3779.52 / DrawFaktor / ZoomFaktor != n; ++i)
        ZoomFaktor = std::nextafter(ZoomFaktor, 3779.52 / DrawFaktor / ZoomFaktor > n ? 1e300 : 0.0);
    ASSERT_EQ(3779.52 / DrawFaktor / ZoomFaktor, n);
}

} // namespace rooftest
