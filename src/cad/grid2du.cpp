/*
 * Sets up a grid object with grey colours and streams its two-byte setting after the base part;
 * painting leaves the canvas untouched.
 */
#include "cad/grid2du.h"

#include "foundation/qivStreams.h"

QIV_DEFINE_CLASS(T2DGrid);

T2DGrid::T2DGrid()
{
    Color = 0x808080;
    SelColor = 0x808080;
}

void T2DGrid::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    reader.ReadBuffer(&Einstellung, 2);
}

void T2DGrid::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteBuffer(&Einstellung, 2);
}

void T2DGrid::Paint(const QRect&, Canvas&) {}
