# The two commands of a new user: `make demo` and `make test`. Each installs
# what it needs (scripts/setup) and builds first.
BUILD ?= build
# The native build of the portable core (native/), for the sanitizers and
# the fuzz targets.
NATIVE_BUILD ?= $(BUILD)-native
# The frei0r plug-ins (frei0r/), built natively without the sanitizers so
# that hosts can load them, with their tests in melt and GStreamer.
FREI0R_BUILD ?= $(BUILD)-frei0r
# The OpenFX plug-in for 64-bit Windows and its test host (win64/), with a
# 64-bit Wine prefix of its own.
WIN64_BUILD ?= $(BUILD)-win64
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release
FUZZ_SECONDS ?= 60

.PHONY: all setup build native frei0r win64 deb install-frei0r uninstall-frei0r install-mlt uninstall-mlt install-ofx uninstall-ofx test demo kdenlive-demo bench fuzz dist thumbnails about-pictures hand-cursor clean

all: build

setup:
	@scripts/setup

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake $(CMAKE_FLAGS)

build: setup $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

$(NATIVE_BUILD)/CMakeCache.txt:
	cmake -S native -B $(NATIVE_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/clang-native.cmake

native: setup $(NATIVE_BUILD)/CMakeCache.txt
	cmake --build $(NATIVE_BUILD) -j $(JOBS)

$(FREI0R_BUILD)/CMakeCache.txt:
	cmake -S native -B $(FREI0R_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/clang-native.cmake \
	    -DZOVA_SANITIZE=OFF -DCMAKE_BUILD_TYPE=Release

frei0r: setup $(FREI0R_BUILD)/CMakeCache.txt
	cmake --build $(FREI0R_BUILD) -j $(JOBS)

$(WIN64_BUILD)/CMakeCache.txt:
	cmake -S win64 -B $(WIN64_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-x86_64.cmake

win64: setup $(WIN64_BUILD)/CMakeCache.txt
	cmake --build $(WIN64_BUILD) -j $(JOBS)

# The OpenFX bundle (built with the frei0r plug-ins, in FREI0R_BUILD/ofx)
# into ~/OFX/Plugins, which hosts read when OFX_PLUGIN_PATH names it, or
# with OFX_SYSTEM=1 into /usr/OFX/Plugins (as root), which every host on
# Linux reads; OFX_DIR names any other folder. uninstall-ofx (with the same
# setting) removes exactly the bundle's files and its folders when they are
# left empty.
OFX_SYSTEM ?= 0
OFX_DIR ?= $(if $(filter 1,$(OFX_SYSTEM)),/usr/OFX/Plugins,$(HOME)/OFX/Plugins)
OFX_BUNDLE := zova.ofx.bundle
OFX_FILES := Contents/Info.plist Contents/Linux-x86-64/zova.ofx
install-ofx: frei0r
	install -d $(OFX_DIR)/$(OFX_BUNDLE)/Contents/Linux-x86-64
	install -m 644 $(FREI0R_BUILD)/ofx/$(OFX_BUNDLE)/Contents/Info.plist $(OFX_DIR)/$(OFX_BUNDLE)/Contents/
	install -m 755 $(FREI0R_BUILD)/ofx/$(OFX_BUNDLE)/Contents/Linux-x86-64/zova.ofx $(OFX_DIR)/$(OFX_BUNDLE)/Contents/Linux-x86-64/
	@echo "install-ofx: $(OFX_DIR)/$(OFX_BUNDLE)"
	@case "$(OFX_DIR)" in /usr/OFX/Plugins) ;; *) echo "install-ofx: hosts find it with OFX_PLUGIN_PATH=$(OFX_DIR)";; esac

uninstall-ofx:
	rm -f $(addprefix $(OFX_DIR)/$(OFX_BUNDLE)/,$(OFX_FILES))
	for d in $(OFX_DIR)/$(OFX_BUNDLE)/Contents/Linux-x86-64 $(OFX_DIR)/$(OFX_BUNDLE)/Contents $(OFX_DIR)/$(OFX_BUNDLE); do \
	    [ ! -d $$d ] || rmdir --ignore-fail-on-non-empty $$d; done

# The Debian package zova-fx_VERSION_amd64.deb in DEB_OUT: the frei0r
# plug-ins, the MLT module and its data, the Kdenlive descriptors, the
# OpenFX bundle (debian/,
# dpkg-buildpackage and debhelper, built in DEB_BUILD with Debian's build
# flags), checked by lintian (scripts/deb). make test tests it
# (tests/deb); a user installs it with apt install ./zova-fx_VERSION_amd64.deb.
DEB_BUILD ?= $(BUILD)-deb
DEB_OUT ?= out/deb
deb: setup
	scripts/deb $(DEB_BUILD) $(DEB_OUT)

# Copies the plug-ins to ~/.frei0r-1/lib/, where MLT and GStreamer find them,
# and the Kdenlive descriptors (kdenlive/transitions/) to the user's Kdenlive
# transitions folder, so that Kdenlive offers them as compositions that
# animate; uninstall-frei0r removes exactly those files (the descriptors
# only when the MLT module is not installed too: they serve both).
FREI0R_PLUGINS := zerivodur black_zerivodur white_zerivodur color_zerivodur \
                  difference_zerivodur maximum_zerivodur
FREI0R_USER_DIR ?= $(HOME)/.frei0r-1/lib
KDENLIVE_TRANSITIONS ?= $(or $(XDG_DATA_HOME),$(HOME)/.local/share)/kdenlive/transitions
install-frei0r: frei0r
	mkdir -p $(FREI0R_USER_DIR)
	cp $(FREI0R_PLUGINS:%=$(FREI0R_BUILD)/frei0r/%.so) $(FREI0R_USER_DIR)/
	@echo "frei0r plug-ins: $(FREI0R_USER_DIR)"
	@scripts/kdenlive-descriptors install $(KDENLIVE_DESCRIPTOR_FOLDERS)

uninstall-frei0r:
	rm -f $(FREI0R_PLUGINS:%=$(FREI0R_USER_DIR)/%.so)
	@scripts/kdenlive-descriptors uninstall $(KDENLIVE_DESCRIPTOR_FOLDERS) -- $(DESTDIR)$(MLT_MODULES)/libmltzova.so

# The MLT module (built with the frei0r plug-ins, in FREI0R_BUILD/mlt) into
# MLT's own folders, as pkg-config names them (as root; DESTDIR, when set,
# comes before them), and the Kdenlive descriptors where the invoking user's
# Kdenlive finds them (under sudo the user's own folder, as root otherwise
# the system's, scripts/kdenlive-descriptors); then `melt -query
# transitions` lists the six zova.* transitions and Kdenlive offers them as
# compositions in place of the frei0r plug-ins'. uninstall-mlt removes all
# of it (the descriptors only when the frei0r plug-ins are not installed).
MLT_MODULES = $(shell pkg-config --variable=moduledir mlt-framework-7)
MLT_DATA_DIR = $(shell pkg-config --variable=mltdatadir mlt-framework-7)
MLT_KDENLIVE_TRANSITIONS = $(shell DESTDIR=$(DESTDIR) scripts/kdenlive-descriptors folder)
# The plug-ins' folder of descriptors, then the module's when it differs.
KDENLIVE_DESCRIPTOR_FOLDERS = $(KDENLIVE_TRANSITIONS) $(filter-out $(KDENLIVE_TRANSITIONS),$(MLT_KDENLIVE_TRANSITIONS))

install-mlt: frei0r
	@test -n "$(MLT_MODULES)" -a -n "$(MLT_DATA_DIR)" || { echo "install-mlt: pkg-config knows no mlt-framework-7 (scripts/setup)" >&2; exit 1; }
	install -d $(DESTDIR)$(MLT_MODULES) $(DESTDIR)$(MLT_DATA_DIR)/zova
	install -m 644 $(FREI0R_BUILD)/mlt/libmltzova.so $(DESTDIR)$(MLT_MODULES)/
	install -m 644 mlt/data/*.yml $(DESTDIR)$(MLT_DATA_DIR)/zova/
	@echo "MLT module: $(DESTDIR)$(MLT_MODULES)/libmltzova.so, its metadata in $(DESTDIR)$(MLT_DATA_DIR)/zova"
	@scripts/kdenlive-descriptors install $(MLT_KDENLIVE_TRANSITIONS) $(KDENLIVE_TRANSITIONS)

uninstall-mlt:
	@test -n "$(MLT_MODULES)" -a -n "$(MLT_DATA_DIR)" || { echo "uninstall-mlt: pkg-config knows no mlt-framework-7" >&2; exit 1; }
	rm -f $(DESTDIR)$(MLT_MODULES)/libmltzova.so
	rm -rf $(DESTDIR)$(MLT_DATA_DIR)/zova
	@scripts/kdenlive-descriptors uninstall $(KDENLIVE_DESCRIPTOR_FOLDERS) -- $(FREI0R_PLUGINS:%=$(FREI0R_USER_DIR)/%.so)

# The Win32 tests under Wine, then the native unit tests under ASan and
# UBSan and one replay of every fuzz target's corpus, then the frei0r
# plug-ins loaded with dlopen and inside melt and GStreamer, and the MLT
# module inside melt, loaded from the build's own folders; the Debian
# package, built first, unpacked and loaded by melt (tests/deb); and the
# OpenFX plug-in in the project's test host natively and, for 64-bit
# Windows, under 64-bit Wine.
test: build native frei0r deb win64
	scripts/with-wineserver $(BUILD) ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	ctest --test-dir $(NATIVE_BUILD) --output-on-failure -j $(JOBS)
	ctest --test-dir $(FREI0R_BUILD) --output-on-failure -j $(JOBS)
	ZOVA_WINEARCH=win64 scripts/with-wineserver $(WIN64_BUILD) ctest --test-dir $(WIN64_BUILD) --output-on-failure -j $(JOBS)

# Every fuzz target for FUZZ_SECONDS, all at once.
fuzz: native
	scripts/fuzz $(NATIVE_BUILD) $(FUZZ_SECONDS)

demo: build frei0r
	@scripts/setup-plotting
	scripts/with-wineserver $(BUILD) scripts/demo $(BUILD) $(FREI0R_BUILD)

# Kdenlive with the six compositions (installs Kdenlive, about 620 MB, when
# it is missing): screenshots and the project rendered, in out/demo/kdenlive/.
kdenlive-demo: frei0r
	@scripts/setup-kdenlive
	scripts/kdenlive-demo out/demo/kdenlive $(FREI0R_BUILD)/frei0r

# Every benchmark; then the kernels on one 1920x1080 BGRA slice on every
# instruction set, as the table docs/kernel-speed.tsv and its chart
# docs/kernel-speed.png (drawn with matplotlib, scripts/setup-plotting).
bench: build frei0r
	@scripts/setup-plotting
	scripts/with-wineserver $(BUILD) sh -c "wine $(BUILD)/bin/zova_bench.exe && wine $(BUILD)/bin/zova_plugin_bench.exe && wine $(BUILD)/bin/zova_pictures_bench.exe && wine $(BUILD)/bin/zova_about_bench.exe && wine $(BUILD)/bin/zova_tool_bench.exe"
	scripts/with-wineserver $(BUILD) wine $(BUILD)/bin/zova_bench.exe --quick --every-isa --table docs/kernel-speed.tsv
	/usr/bin/python3 scripts/kernel-chart.py docs/kernel-speed.tsv docs/kernel-speed.png
	$(FREI0R_BUILD)/bin/zova_frei0r_bench
	$(FREI0R_BUILD)/bin/zova_ofx_bench
	scripts/frei0r-bench $(FREI0R_BUILD)
	scripts/mlt-bench $(FREI0R_BUILD)

# The release archives in out/dist: the Win32 package the build has made,
# the frei0r plug-ins', the OpenFX bundle for Linux and 64-bit Windows with
# its README, and the Debian package (scripts/dist).
dist: build frei0r win64 deb
	DEB_DIR=$(DEB_OUT) scripts/dist $(BUILD) out/dist

# Makes the plug-in's thumbnails again (they are committed), then rebuilds it.
thumbnails: build
	scripts/with-wineserver $(BUILD) wine $(BUILD)/bin/thumbnails.exe plugin/thumbnails
	cmake --build $(BUILD) -j $(JOBS)

# Makes the About window's pictures again (they are committed: the background
# and the 50 logo frames in engine/resources), then rebuilds ZOVA32 with them.
about-pictures: build
	scripts/with-wineserver $(BUILD) wine $(BUILD)/bin/about_pictures.exe engine/resources
	cmake --build $(BUILD) -j $(JOBS)

# Makes the About window's HAND cursor again (committed as
# engine/resources/hand.cur), then rebuilds ZOVA32 with it.
hand-cursor: build
	scripts/with-wineserver $(BUILD) wine $(BUILD)/bin/hand_cursor.exe engine/resources/hand.cur
	cmake --build $(BUILD) -j $(JOBS)

clean:
	rm -rf $(BUILD) $(NATIVE_BUILD) $(FREI0R_BUILD) $(WIN64_BUILD) $(DEB_BUILD) out
