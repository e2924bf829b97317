# A thin front for CMake: `make`, `make programs`, `make test`, `make play`,
# `make bench`, `make campaign`, and `make install` / `make uninstall`
# (PREFIX and DESTDIR as usual). `make programs`, `make play` and `make install` build only the three
# programs and need no GoogleTest.
BUILD ?= build
SANITIZE ?= OFF
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

PREFIX ?= /usr/local
BINDIR = $(DESTDIR)$(PREFIX)/bin
GAMEDIR = $(DESTDIR)$(PREFIX)/share/skulkton
MANDIR = $(DESTDIR)$(PREFIX)/share/man/man6
DOCDIR = $(DESTDIR)$(PREFIX)/share/doc/skulkton
PROGRAMS = skulkton skuleven skultool
MANPAGES = man/skulkton.6 man/skuleven.6 man/skultool.6
DOCS = README.md docs/SYSOP.md docs/LEAGUE.md
CONTRIB = contrib/skuleven.cron contrib/skuleven.service contrib/skuleven.timer \
          contrib/skulkton-telnet.socket contrib/skulkton-telnet@.service

.PHONY: all programs test play bench campaign clean install uninstall

all: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKULKTON_SANITIZE=$(SANITIZE)

programs: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target $(PROGRAMS)

test: all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# NAME="Vera Cole" plays a second local caller beside the sysop.
play: programs
	NAME="$(NAME)" ./tools/play.sh $(BUILD)

# Timings and memory of whole runs on large generated door directories;
# never part of `make test`.
bench: all
	./bench/run.sh $(BUILD)

# Real doors 32 at once with the daily run beside them, killed and run
# again: no money made or lost, no victim robbed twice (docs/RELIABILITY.md).
# CAMPAIGN="--kill 20" passes its options.
campaign: all
	$(BUILD)/bench/campaign $(CAMPAIGN)

clean:
	rm -rf $(BUILD)

# The game directory goes in as a template: `skulkton --setup DIR` copies it.
install: programs
	install -d $(BINDIR) $(GAMEDIR)/game $(MANDIR) $(DOCDIR)/contrib
	for p in $(PROGRAMS); do install -m 755 $(BUILD)/$$p $(BINDIR)/$$p; done
	for f in game/*; do install -m 644 "$$f" $(GAMEDIR)/game/; done
	install -m 644 $(MANPAGES) $(MANDIR)/
	install -m 644 $(DOCS) $(DOCDIR)/
	install -m 644 $(CONTRIB) $(DOCDIR)/contrib/

uninstall:
	for p in $(PROGRAMS); do rm -f $(BINDIR)/$$p; done
	for m in $(notdir $(MANPAGES)); do rm -f $(MANDIR)/$$m; done
	rm -rf $(GAMEDIR) $(DOCDIR)
