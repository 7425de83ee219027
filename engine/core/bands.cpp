/*
 * Cuts the frame inside its margins into consecutive bands of rows, each slice taking its first
 * row from the one before, so they are filled in order.
 */
#include "bands.h"

namespace zova {

namespace {

uint32_t LessMargin(uint32_t extent, uint32_t margin) {
    return margin < extent ? extent - margin : 0;
}

}  // namespace

void PlanBands(const RenderJob* job, uint32_t workers, RenderSlice* slices) {
    const uint32_t columnEnd = LessMargin(job->width, job->marginX);
    for (uint32_t i = 1; i <= workers; ++i) {
        RenderSlice& slice = slices[i - 1];
        slice.job = job;
        slice.firstColumn = job->marginX;
        slice.columnEnd = columnEnd;
        slice.firstRow = i == 1 ? job->marginY : slices[i - 2].rowEnd;
        // A height of 100 with 3 workers gives ends 33, 66 and 100 - marginY.
        slice.rowEnd = i == workers ? LessMargin(job->height, job->marginY)
                                    : i * job->height / workers;
    }
}

}  // namespace zova
