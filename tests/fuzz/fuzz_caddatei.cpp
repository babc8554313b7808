// The project file: magic, marker, header, both CRCs and the project stream;
// a project read is written back as a file.
#include "FuzzSupport.h"

#include "foundation/globals.h"
#include "project/CadDatei.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    if (ProgramVersionText.isEmpty())
        ProgramVersionText = QStringLiteral("8.0.1.1");
    TProjekt* vorher = AktuellesProjekt;
    TCadLesung r = LeseCadDatei(fuzzsupport::Bytes(data, size), QStringLiteral("fuzz.cad"));
    if (AktuellesProjekt != vorher)
        __builtin_trap(); // a read must never change the current project
    if (r.Ok()) {
        AktuellesProjekt = r.Projekt.get();
        try {
            BaueCadDatei(*r.Projekt);
        } catch (const std::exception&) {
            // What was read is written again; a failure here is the writer's message.
        }
        AktuellesProjekt = vorher;
    }
    return 0;
}
