// Options of Transform: the geometry of its map and that geometry's
// parameters. The map itself is built once the picture's size is known.
#include <string>

#include "kernel_options.h"
#include "transform_maps.h"
#include "values.h"

namespace zova_cli {

namespace {

// ReadMap casts a name's index here to MapGeometry, so the order must match that enum's values.
// The first name is the default when --map is not given.
const std::vector<const char*> kGeometries = {"rotation", "ripple", "zoom", "lens"};

// Each parameter, the geometry it belongs to (none: every geometry), its
// range and its place in the settings.
struct MapParameter {
    const char* option;
    const char* geometry;
    double min, max;
    // A pointer to member, so that one loop can store any parameter in its own field of
    // MapSettings.
    double MapSettings::*field;
};

// The ranges and geometries are repeated by hand in the help text of MapGroup, so a change here
// needs the same change there.
const MapParameter kParameters[] = {
    {"--angle", "rotation", -360, 360, &MapSettings::angle},
    {"--zoom", "zoom", 0.05, 20, &MapSettings::zoom},
    {"--amplitude", "ripple", 0, 1000, &MapSettings::amplitude},
    {"--wavelength", "ripple", 1, 10000, &MapSettings::wavelength},
    {"--radius", "lens", 1, 200, &MapSettings::radius},
    {"--strength", "lens", -1, 1, &MapSettings::strength},
};

// Options that are not given leave their MapSettings fields as they were. The geometry is settled
// first, because the parameters are checked against it.
bool ReadMap(const Arguments& args, KernelRequest* request, std::string* error) {
    MapSettings& map = request->map;
    size_t geometry = 0;
    if (const std::string* text = args.Value("--map")) {
        if (!ParseChoice(*text, kGeometries, &geometry, error)) {
            *error = "--map: " + *error;
            return false;
        }
    }
    map.geometry = MapGeometry(geometry);
    for (const MapParameter& p : kParameters) {
        if (!args.Has(p.option)) continue;
        // A parameter of another geometry is an error rather than ignored: "--zoom 3" without
        // --map fails, since the geometry is then rotation.
        if (!SameName(p.geometry, kGeometries[geometry])) {
            *error = std::string(p.option) + " is for --map " + p.geometry + ", not " +
                     kGeometries[geometry];
            return false;
        }
        if (!ReadNumberOption(args, p.option, p.min, p.max, &(map.*p.field), error)) return false;
    }
    // Read apart from kParameters because it holds two numbers and suits every geometry; "25,75"
    // sets centreX to 25 and centreY to 75.
    if (const std::string* text = args.Value("--centre")) {
        std::vector<double> centre;
        if (!ParseNumberList(*text, 2, 0, 100, &centre, error)) {
            *error = "--centre: " + *error;
            return false;
        }
        map.centreX = centre[0];
        map.centreY = centre[1];
    }
    return true;
}

// Runs as the group's complete step, since the number of entries depends on the job's width,
// height and format.
bool BuildTheMap(KernelRequest* request, std::string* error) {
    RenderJob& job = request->job;
    // One entry for each word of each line, multiplied in 64 bits so that a large frame cannot
    // wrap to a small count and pass the check below.
    const uint64_t entries = uint64_t(ZovaWordsPerLine(job.width, job.format)) * job.height;
    if (entries > request->mapEntries.max_size()) {
        *error = "out of memory for the map of a " + std::to_string(job.width) + "x" +
                 std::to_string(job.height) + " frame";
        return false;
    }
    request->mapEntries = BuildMap(request->map, job.width, job.height, job.format);
    // The job only borrows the entries: the request must outlive its use, and resizing mapEntries
    // or copying the request would leave a job.map that points to the old storage.
    job.map = request->mapEntries.data();
    return true;
}

}  // namespace

// ReadMap fills the settings from the command line; BuildTheMap turns them into entries later.
KernelOptionGroup MapGroup() {
    return {kMapOptions,
            {
                {"--map", nullptr, "rotation|ripple|zoom|lens",
                 "the geometry the map is built from (default\n"
                 "rotation); each output pixel is the source\n"
                 "around its point, by bilinear taps, and is\n"
                 "transparent black where that lies outside"},
                {"--angle", nullptr, "DEGREES",
                 "rotation: the turn, clockwise, -360..360\n"
                 "(default 30)"},
                {"--zoom", nullptr, "F",
                 "zoom: the magnification, 0.05..20 (default 2;\n"
                 "below 1 a shrink)"},
                {"--amplitude", nullptr, "PIXELS",
                 "ripple: how far the rings move the picture,\n"
                 "0..1000 (default 4)"},
                {"--wavelength", nullptr, "PIXELS",
                 "ripple: from ring to ring, 1..10000 (default 32)"},
                {"--radius", nullptr, "PER-CENT",
                 "lens: its radius, per cent of half the shorter\n"
                 "side, 1..200 (default 50)"},
                {"--strength", nullptr, "S",
                 "lens: -1..1, above 0 a bulge that magnifies the\n"
                 "middle, below 0 a pinch (default 0.5)"},
                {"--centre", nullptr, "X,Y",
                 "the centre of every geometry, per cent of the\n"
                 "width and the height, 0..100 (default 50,50)"},
            },
            ReadMap, BuildTheMap};
}

}  // namespace zova_cli
