#pragma once
// Small helpers that other parts of the program call on the model: tree
// queries, the fill of module areas, text and XML conversions, value lists
// of the parametric builders and the order of dormer faces.

#include "cad/cadtypes.h"

#include <memory>
#include <vector>

class Canvas;
class TFlaeche;

// The object's class or one of its ancestors has the (Pascal) class name.
bool GehoertZuKlasse(const TQivPersistent& objekt, const char* klassenname);

// Exactly one selected area in the subtree below obj (obj itself not counted).
bool IstEinzelflaecheMarkiert(TCADBase* obj);

// The first area below wurzel of the same kind with the same corners: the
// area of another copy of the project that stands for flaeche; none without one.
TFlaeche* GleicheFlaeche(TCADBase& wurzel, const TFlaeche& flaeche);

// Fills the screen polygon points[0..last] in the colour of obj's module
// class and outlines it in black; nothing for fewer than three points. The
// pen and brush are as before afterwards.
void DrawModulPolygon(Canvas& canvas, const TQivPersistent* obj, const QPoint* points, int last);

// The rectangle grown by d on every side.
QRect InflateRectBy(const QRect& rect, int d);

// The integer value of the text; 0 for a text that is none.
qint32 SafeStrToInt(const QString& s);
qint64 SafeStrToInt64(const QString& s);

// Follows the child element names from node; none as soon as one is missing,
// the node itself for no names.
pugi::xml_node FindXMLPath(pugi::xml_node node, std::initializer_list<const char*> namen);
// The text of that element; empty when it does not exist.
QString GetXMLPathText(pugi::xml_node node, std::initializer_list<const char*> namen);

// References to the values handed to the parametric roof and dormer builders.
using TWerteArray = std::vector<double*>;
TWerteArray MakeWerteArray(std::initializer_list<double*> werte);
// Owns copies of the values; Werte refers to them in order.
struct TWerteArrayKopie {
    std::vector<std::unique_ptr<double>> Speicher;
    TWerteArray Werte;
};
TWerteArrayKopie MakeWerteArrayCopy(std::initializer_list<double> werte);

struct RVektor3D {
    double X = 0, Y = 0, Z = 0;
};
RVektor3D SetVektor3D(double x, double y, double z);

// The program's running number: 1, 2, 3 ... from the start; never reset.
qint32 NextLaufNummer();

// An entry of a standard roof's parameter list.
struct REintragWerte {
    quint8 Art = 0;
    QString Name;
    double Wert = 0;
};
void SetEintragWerte(REintragWerte& eintrag, quint8 art, const QString& name, double wert);

template <class T>
void TauscheReferenzen(T*& a, T*& b)
{
    std::swap(a, b);
}

// The order of a dormer's faces: walls before roofs and flat roofs, walls by
// their direction, the rest by the X of their first corner.
int VergleicheGaubenflaechen(TFlaeche* a, TFlaeche* b);
