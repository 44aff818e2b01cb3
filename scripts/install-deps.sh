#!/usr/bin/env bash
# Installs, idempotently and without questions, every Debian package the build, the programs
# and the tests need. Safe to run again: it only installs what is missing.
set -euo pipefail

packages=(
    # build tools
    cmake ninja-build ccache g++ pkg-config clang libclang-rt-14-dev
    # LLVM's linker, which links the tree's programs several times faster than the default one
    lld
    # Qt 5.15 with the private QtQml/QtQuick headers
    qtbase5-dev qtbase5-private-dev qtdeclarative5-dev qtdeclarative5-private-dev
    qtquickcontrols2-5-dev libqt5websockets5-dev libqt5svg5-dev qtmultimedia5-dev
    libqt5sql5-sqlite libqt5charts5-dev qtpositioning5-dev qtlocation5-dev libqt5sensors5-dev
    qtconnectivity5-dev libqt5gamepad5-dev libqt5webview5-dev qt3d5-dev
    # QML modules loaded at run time
    qml-module-qtquick2 qml-module-qtquick-window2 qml-module-qtquick-controls2
    qml-module-qtquick-layouts qml-module-qtquick-dialogs qml-module-qt-labs-settings
    qml-module-qtquick-controls qml-module-qtquick-localstorage
    qml-module-qtqml-models2 qml-module-qtwebsockets qml-module-qttest
    qml-module-qtgraphicaleffects qml-module-qtsensors
    # the particle system of the game's particle effect; the shapes of the QtQuick.Shapes module
    qml-module-qtquick-particles2 qml-module-qtquick-shapes
    # maps, positioning and the embedded web view of the pickers and views
    qml-module-qtlocation qml-module-qtpositioning qml-module-qtwebview
    # the chart series and the XML list model of the catalogue examples
    qml-module-qtcharts qml-module-qtquick-xmllistmodel
    # icon fonts of the application components
    fonts-font-awesome fonts-material-design-icons-iconfont
    # physics, compression
    libbox2d-dev zlib1g-dev libminizip-dev
    # the desktop secret service for the keychain; lrelease for the translation test fixtures
    libsecret-1-dev qttools5-dev-tools
    # throwaway TLS certificates in the tests
    openssl
    # headless display for tests and the demo (procps: the main command finds the client)
    xvfb xauth libgl1-mesa-dri x11-utils imagemagick fonts-dejavu-core procps
    # independent cipher for the tests of the usage-event encryption
    openssl
    # 3D scenes (Qt 3D with its mesh loaders, the Scene3D item), audio and video of the games
    # and demos (the multimedia QML module, its GStreamer back end with the base and good plugins,
    # gst-launch for the media the tests make, and the PulseAudio server the playback test
    # runs for the sound effects)
    qml-module-qt3d qml-module-qtquick-scene3d qt3d-defaultgeometryloader-plugin
    qml-module-qtmultimedia libqt5multimedia5-plugins
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-tools pulseaudio
    # OpenSSL's library: the game network service double's independent cipher
    libssl-dev
    # the rest of the QML modules the client carries for projects (data visualization,
    # Bluetooth, NFC, the labs table models, the web engine behind the web view)
    qml-module-qtdatavisualization qml-module-qtbluetooth qml-module-qtnfc
    qml-module-qt-labs-qmlmodels qml-module-qtwebengine
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    SUDO=sudo
else
    SUDO=
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
