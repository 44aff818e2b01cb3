# The Bluetooth LE items on Qt Bluetooth: added to the SDK library.
target_sources(ZentoSdk PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/bluetoothlebackend.h
    ${CMAKE_CURRENT_LIST_DIR}/qtbluetoothlebackend_p.h
    ${CMAKE_CURRENT_LIST_DIR}/qtbluetoothlebackend.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bluetoothhelper.h
    ${CMAKE_CURRENT_LIST_DIR}/bluetoothhelper.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bluetoothlecharacteristic.h
    ${CMAKE_CURRENT_LIST_DIR}/bluetoothlecharacteristic.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bluetoothleservice.h
    ${CMAKE_CURRENT_LIST_DIR}/bluetoothleservice.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bluetoothledevice.h
    ${CMAKE_CURRENT_LIST_DIR}/bluetoothledevice.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bluetoothlemanager.h
    ${CMAKE_CURRENT_LIST_DIR}/bluetoothlemanager.cpp
)
target_include_directories(ZentoSdk PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(ZentoSdk PUBLIC Qt5::Bluetooth)
