# Package lists shared by the run and test scripts (sourced, not run).
BUILD_PACKAGES=(
    cmake ninja-build g++ pkg-config git ca-certificates
    libcli11-dev nlohmann-json3-dev libmspack-dev
    # The clang import engine: libclang's header; its library is opened at run time.
    libclang-dev
)
# What compiling a help book needs at run time: nothing beyond the build's
# libraries (the book is written by our own writer).
RUN_PACKAGES=()
GUI_PACKAGES=(
    qt6-base-dev qt6-base-dev-tools libgl-dev libglib2.0-dev libx11-dev
    fonts-noto-cjk shared-mime-info desktop-file-utils qt6-translations-l10n
    qt6-l10n-tools qt6-tools-dev qt6-svg-dev
)
TEST_PACKAGES=(
    # The help compiler chmcmd, for the tests of `compile --compiler chmcmd`
    # and the ones that compare its books with ours, and localedef with the
    # GBK character map for the locale it runs under.
    fp-utils libc-bin locales
    # chmlib: a second reader of the compiled books, and its enum_chmLib
    libchm-dev libchm-bin
    # chmlib's search over the full-text index, through Python's pychm
    python3-chm
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    clang libclang-rt-14-dev clang-format
    xvfb xauth
    # docs/manual/screenshots.sh
    xdotool imagemagick
    # the web help's browser tests (headless)
    chromium
)
