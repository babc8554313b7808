// The object stream reader with every class the program registers (the
// single planes too): objects
// are read until the bytes run out or a read fails; the module data of
// each CAD object read is decoded as the covering modules do.
#include "FuzzSupport.h"

#include "cad/cadtypes.h"
#include "foundation/SysUtils.h"
#include "foundation/qivStreams.h"
#include "modules/dllmgr.h"
#include "tools/SimplePlanes.h"

#include <QBuffer>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    // The program's gui unit registers the single planes.
    RegisterSimplePlanes();
    QByteArray bytes = fuzzsupport::Bytes(data, size);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TQivWriteReader reader(&buffer, false);
    try {
        for (int i = 0; i < 64 && reader.Position() < reader.Size(); ++i) {
            LastStreamError.clear();
            std::unique_ptr<TQivPersistent> object(reader.ReadObject());
            if (!LastStreamError.isEmpty())
                break;
            if (auto* cad = dynamic_cast<TCADBase*>(object.get()))
                GetModulDatenObjekt(*cad);
        }
    } catch (const Exception&) {
        // A class number cut short is the reader's own read error.
    }
    return 0;
}
