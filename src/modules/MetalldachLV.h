#pragma once
// The metal module's LV entry: on its own copy of the project it prices the
// layer with the layer's data pool and hands the project with the layer's
// title back as its result block.

#include <QtGlobal>

class QString;

// Answers the LV abort state. A result block comes back only from a run
// that went to its end; one that stopped frees its project and positions,
// and the caller keeps its own project.
quint8 MetalldachDoCreateLV(const char* data, qint32 size, const char*& resultData, qint32& resultSize,
                            const QString& layerFile);
