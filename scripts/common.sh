# Shared by the scripts: installs Debian packages that are missing, quietly when none are.

ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -q
    "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

BUILD_PACKAGES=(g++ make cmake qtbase5-dev libqt5charts5-dev libqt5sql5-sqlite fonts-noto-cjk
                qttranslations5-l10n
                doctest-dev)
# The engine's other targets: Windows (MinGW-w64, run under wine) and WebAssembly (run under node).
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine wine64)
WASM_PACKAGES=(emscripten)

# Node and npm for the page's tools: Debian's, unless some node and npm are already there.
ensure_node() {
    if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
        ensure_packages nodejs npm
    fi
}
