// The CAD objects' XML reader: every element of the document is read by
// every registered class that reads XML, then written back.
#include "FuzzSupport.h"

#include "cad/cadtypes.h"
#include "foundation/qivStreams.h"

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
    for (pugi::xml_node node : elements) {
        for (const TQivPersistentClass* cls : RegisteredClasses()) {
            if (cls->IsAbstract())
                continue;
            std::unique_ptr<TQivPersistent> object(cls->NewInstance());
            auto* cad = dynamic_cast<TCADBase*>(object.get());
            if (!cad)
                continue;
            cad->CreateFromXML(node, 300, 200);
            pugi::xml_document out;
            cad->SaveToXML(out, 300, 200);
        }
    }
    return 0;
}
