/*
 * Answers questions about the model tree by walking it recursively through Count and Child,
 * skipping empty child slots, and adds small conversion and drawing helpers. Class tests go by
 * name along the runtime class chain, which also picks the fill of module polygons. The functions
 * keep no state between calls, except for the counter behind NextLaufNummer.
 */
#include "cad/Modellhilfen.h"

#include "cad/Flaeche.h"
#include "foundation/Canvas.h"

#include <atomic>

bool GehoertZuKlasse(const TQivPersistent& objekt, const char* klassenname)
{
    // Starts at the object's own class, so an exact match counts as well as an inherited one.
    for (const TQivPersistentClass* c = &objekt.ClassType(); c; c = c->Parent)
        if (qstrcmp(c->Name, klassenname) == 0)
            return true;
    return false;
}

namespace {

int markierteFlaechen(TCADBase* obj)
{
    int n = 0;
    for (int i = 0; i < obj->Count(); ++i)
        if (TCADBase* c = obj->Child(i)) {
            if (c->Selected && dynamic_cast<TFlaeche*>(c))
                ++n;
            // Descends even below a selected area, so a selected area nested in another makes two.
            n += markierteFlaechen(c);
        }
    return n;
}

} // namespace

bool IstEinzelflaecheMarkiert(TCADBase* obj)
{
    return obj && markierteFlaechen(obj) == 1;
}

TFlaeche* GleicheFlaeche(TCADBase& wurzel, const TFlaeche& flaeche)
{
    for (int i = 0; i < wurzel.Count(); ++i)
        if (TCADBase* c = wurzel.Child(i)) {
            // Depth first: a child is compared before its own subtree, and that subtree is
            // finished before the next sibling.
            if (auto* f = dynamic_cast<TFlaeche*>(c); f && f->Typ == flaeche.Typ && f->GleichePunkte(flaeche))
                return f;
            if (TFlaeche* f = GleicheFlaeche(*c, flaeche))
                return f;
        }
    return nullptr;
}

void DrawModulPolygon(Canvas& canvas, const TQivPersistent* obj, const QPoint* points, int last)
{
    if (last + 1 < 3)
        return;
    // The whole brush is kept because colour and style both change; of the pen only the colour
    // does.
    const TBrush brush = canvas.Brush;
    const TColor pen = canvas.Pen.Color;
    canvas.Brush.Style = bsSolid;
    // The module classes by name: tested from the most special one down.
    struct Farbe {
        const char* klasse;
        TColor farbe;
    };
    // The first hit wins and the name test also accepts ancestors, so a derived class has to stand
    // before its base or it gets the base's colour.
    static constexpr Farbe farben[] = {{"TSperrflaeche", 255},
                                       {"TPhotovoltaikModul", 0x803A1E},
                                       {"TSolarModul", 0xD09050},
                                       {"TFensterModul", 0xF0E8C8},
                                       {"TBlindModul", 0xA0A0A0}};
    canvas.Brush.Color = 0xC0C0C0;
    for (const Farbe& f : farben)
        if (obj && GehoertZuKlasse(*obj, f.klasse)) {
            canvas.Brush.Color = f.farbe;
            // The value 255 doubles as the mark for hatching; another entry with that colour would
            // be hatched too.
            if (f.farbe == 255)
                canvas.Brush.Style = bsDiagCross;
            break;
        }
    canvas.Pen.Color = 0;
    canvas.Polygon(points, last + 1);
    canvas.Brush = brush;
    canvas.Pen.Color = pen;
}

QRect InflateRectBy(const QRect& rect, int d)
{
    return rect.adjusted(-d, -d, d, d);
}

qint32 SafeStrToInt(const QString& s)
{
    bool ok = false;
    // Surrounding blanks are ignored: " 12 " gives 12, while "3.5", an empty text or a number
    // beyond 32 bits gives 0.
    const qint32 v = s.trimmed().toInt(&ok);
    return ok ? v : 0;
}

qint64 SafeStrToInt64(const QString& s)
{
    return SafeStrToInt(s);
}

pugi::xml_node FindXMLPath(pugi::xml_node node, std::initializer_list<const char*> namen)
{
    for (const char* name : namen) {
        if (!node)
            break;
        node = node.child(name);
    }
    return node;
}

QString GetXMLPathText(pugi::xml_node node, std::initializer_list<const char*> namen)
{
    const pugi::xml_node e = FindXMLPath(node, namen);
    if (!e)
        return {};
    // Only the first child is looked at; text that follows a child element is not found.
    const pugi::xml_node erstes = e.first_child();
    if (erstes && (erstes.type() == pugi::node_pcdata || erstes.type() == pugi::node_cdata))
        return QString::fromUtf8(erstes.value());
    return QString::fromUtf8(e.value());
}

TWerteArray MakeWerteArray(std::initializer_list<double*> werte)
{
    return TWerteArray(werte);
}

TWerteArrayKopie MakeWerteArrayCopy(std::initializer_list<double> werte)
{
    TWerteArrayKopie k;
    for (double w : werte) {
        // Each value has its own heap cell, so the pointers in Werte stay valid when Speicher
        // grows or the result is moved.
        k.Speicher.push_back(std::make_unique<double>(w));
        k.Werte.push_back(k.Speicher.back().get());
    }
    return k;
}

RVektor3D SetVektor3D(double x, double y, double z)
{
    return {x, y, z};
}

qint32 NextLaufNummer()
{
    static std::atomic<qint32> zaehler{0};
    // The atomic increment yields the new value in one step, so concurrent callers get different
    // numbers.
    return ++zaehler;
}

void SetEintragWerte(REintragWerte& eintrag, quint8 art, const QString& name, double wert)
{
    eintrag.Art = art;
    eintrag.Name = name;
    eintrag.Wert = wert;
}

int VergleicheGaubenflaechen(TFlaeche* a, TFlaeche* b)
{
    // Negative directions become 360 - w, as the dormer builder sorts them.
    auto richtung = [](double w) { return w < 0 ? 360 - w : w; };
    const double wa = richtung(a->Gamma), wb = richtung(b->Gamma);
    auto dach = [](const TFlaeche* f) { return f->Typ == ftDach || f->Typ == ftFlachdach; };
    if (a->Typ == ftWand && dach(b))
        return -1;
    if (dach(a) && b->Typ == ftWand)
        return 1;
    if (a->Typ == ftWand && b->Typ == ftWand)
        return wa < wb ? -1 : (wa > wb ? 1 : 0);
    // An area without a first corner sorts as if its X were 0.
    const double xa = a->Count() > 0 && a->Punkt(0) ? a->Punkt(0)->X : 0;
    const double xb = b->Count() > 0 && b->Punkt(0) ? b->Punkt(0)->X : 0;
    return xa < xb ? -1 : (xa > xb ? 1 : 0);
}
