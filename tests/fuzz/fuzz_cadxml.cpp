// The CAD objects' XML reader: every element of the document is read by
// every registered class that reads XML, then written back; areas nest their
// cut-outs, so a reading error on too deep nesting is allowed. The project's
// gutter dimensioning block is read under every element and written back.
#include "FuzzSupport.h"

#include "cad/cadtypes.h"
#include "foundation/SysUtils.h"
#include "foundation/qivStreams.h"
#include "project/Projekt.h"

#include <memory>
#include <vector>
#include <pugixml.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size))
        return 0;
    std::vector<pugi::xml_node> elements;
    std::vector<pugi::xml_node> open{doc};
    while (!open.empty() && elements.size() < 64) {
        pugi::xml_node n = open.back();
        open.pop_back();
        for (pugi::xml_node c = n.last_child(); c; c = c.previous_sibling())
            if (c.type() == pugi::node_element)
                open.push_back(c);
        if (n.type() == pugi::node_element)
            elements.push_back(n);
    }
    // The gutter dimensioning block is looked up under each element.
    TProjekt projekt;
    for (pugi::xml_node node : elements)
        TProjekt::LoadRinnendimensionierung(projekt, node);
    pugi::xml_document geschrieben;
    TProjekt::SaveRinnendimensionierung(projekt, geschrieben.append_child("Projektdaten"));
    for (pugi::xml_node node : elements) {
        for (const TQivPersistentClass* cls : RegisteredClasses()) {
            if (cls->IsAbstract())
                continue;
            std::unique_ptr<TQivPersistent> object(cls->NewInstance());
            auto* cad = dynamic_cast<TCADBase*>(object.get());
            if (!cad)
                continue;
            try {
                cad->CreateFromXML(node, 300, 200);
            } catch (const Exception&) {
                // A reading error is the reader's answer to a damaged element.
                continue;
            }
            pugi::xml_document out;
            cad->SaveToXML(out, 300, 200);
        }
    }
    return 0;
}
