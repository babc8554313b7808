/*
 * Turns an XML process record into plain text values and copies part of them into a project.
 * LeseVorgangsinformation parses the bytes into a TVorgangsinformation and throws when the XML or
 * its root element is unusable; everything below the root is optional.
 * UebernimmVorgangsinformation is a separate second step that leaves addresses, Betreff and
 * Vorgangsnummer in the record. A project is therefore not touched when reading fails.
 */
#include "project/Vorgangsinformation.h"

#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"
#include "project/History.h"

#include <pugixml.hpp>

namespace {

QString Text(const pugi::xml_node& node)
{
    return QString::fromUtf8(node.text().get());
}

// A missing child is a null node in pugixml, whose text is "", so the caller gets an empty string
// and needs no check.
QString KindText(const pugi::xml_node& node, const char* name)
{
    return Text(node.child(name));
}

} // namespace

TVorgangsinformation LeseVorgangsinformation(const QByteArray& xml)
{
    pugi::xml_document doc;
    const pugi::xml_parse_result ergebnis = doc.load_buffer(xml.constData(), size_t(xml.size()));
    if (!ergebnis)
        throw Exception(Format(Translate(QStringLiteral("Die Vorgangsinformation ist kein lesbares XML "
                                                        "(%s an Stelle %d).")),
                               {QString::fromUtf8(ergebnis.description()), int(ergebnis.offset)}));
    const pugi::xml_node e = doc.child("Vorgangsinformation");
    if (!e)
        throw Exception(Translate(QStringLiteral("Die Vorgangsinformation enthält kein Element "
                                                 "\"Vorgangsinformation\".")));

    TVorgangsinformation info;
    const pugi::xml_node adressen = e.child("Adressen");
    for (int g = 0; g < AdressGruppenAnzahl; ++g) {
        const QByteArray gruppe = AdressGruppenName(g).toUtf8();
        pugi::xml_node adresse;
        // The first element whose Zuordnung equals the group name wins; later ones with the same
        // role are ignored. A group without a match keeps Gefunden false and empty fields.
        for (pugi::xml_node kind : adressen.children())
            if (kind.type() == pugi::node_element && gruppe == kind.attribute("Zuordnung").value()) {
                adresse = kind;
                break;
            }
        if (!adresse)
            continue;
        TVorgangsAdresse& a = info.Adressen[size_t(g)];
        a.Gefunden = true;
        for (int f = 0; f < AdressFelderAnzahl; ++f)
            a.Felder[size_t(f)] = KindText(adresse, AdressFeldName(f).toUtf8().constData());
    }
    info.Vorgangsart = KindText(e, "Vorgangsart");
    info.Belegart = KindText(e, "Belegart");
    if (const pugi::xml_node historie = e.child("Historie")) {
        // Set even when the element has no entries, so that an empty Historie clears the project's
        // history while a missing one leaves it alone.
        info.HatHistorie = true;
        for (pugi::xml_node eintrag : historie.children())
            if (eintrag.type() == pugi::node_element)
                info.Historie.emplace_back(QString::fromUtf8(eintrag.attribute("Belegart").value()), Text(eintrag));
    }
    info.Erfassungsdatum = KindText(e, "Erfassungsdatum");
    info.Auftragswert = KindText(e, "Auftragswert");
    info.Betreff = KindText(e, "Betreff");
    info.Vorgangsnummer = QString::fromUtf8(e.attribute("Vorgangsnummer").value());
    return info;
}

void UebernimmVorgangsinformation(TProjekt& projekt, const TVorgangsinformation& info)
{
    // Texts are assigned unconditionally: an element missing from the record empties the project's
    // value.
    projekt.Vorgangsart = info.Vorgangsart;
    projekt.Belegart = info.Belegart;
    if (info.HatHistorie) {
        projekt.Historie->Clear();
        for (const auto& [belegart, datum] : info.Historie) {
            auto* item = new THistoryItem;
            item->Belegart = belegart;
            item->Text = datum;
            projekt.Historie->Add(item);
        }
    }
    projekt.Erfassungsdatum = info.Erfassungsdatum;
    projekt.Auftragswert = info.Auftragswert;
}
