import QtQuick 2.0
import OrvixPlugins.internal 1.0
import "AmplitudeWrapper.js" as Wrapper

// The bridge between the Amplitude item and the analytics client script.
Item {
    readonly property var amplitude: Wrapper.getAmplitude()
    readonly property var amplitudeInst: amplitude.getInstance()

    AnalyticsRequester { id: requester }

    function platformName() {
        var names = { windows: "Windows", linux: "Linux", unix: "Unix", osx: "macOS", qnx: "QNX",
                      ios: "iOS", tvos: "tvOS", android: "Android", winrt: "WinRT" }
        return names[Qt.platform.os] || Qt.platform.os
    }

    function init(apiKey, userId, useAdvertisingIdForDeviceId, serverUrl, requestTimeout) {
        var platform = platformName()
        requester.timeout = requestTimeout
        amplitudeInst.init(apiKey, userId, {
            platform: platform,
            apiEndpoint: serverUrl,
            transport: function(url, headers, body) { requester.post(url, headers, body) }
        })
        amplitudeInst.setVersionName(system.appVersionName)
        amplitudeInst._ua = {
            os: { name: platform, version: system.osVersion },
            browser: { name: platform, major: system.osVersion, version: system.osVersion },
            device: { model: nativeUtils.deviceModel(), vendor: nativeUtils.deviceManufacturer(),
                      type: system.desktopPlatform ? "desktop" : "mobile" }
        }
        amplitudeInst.identify(new amplitude.Identify())
    }

    function setUserProperties(properties) {
        amplitudeInst.clearUserProperties()
        amplitudeInst.setUserProperties(properties || {})
    }

    function setUserId(userId) {
        if (userId) {
            amplitudeInst.setUserId(userId)
        } else {
            amplitudeInst.setUserId(null)
            amplitudeInst.regenerateDeviceId()
        }
    }

    function setDeviceId(deviceId) {
        amplitudeInst.options.deviceId = deviceId
    }

    function getDeviceId() {
        return amplitudeInst.options.deviceId
    }

    function logEvent(eventName) {
        amplitudeInst.logEvent(eventName)
    }

    function logEventWithParams(eventName, params) {
        amplitudeInst.logEvent(eventName, params)
    }

    function logRevenue(revenueData) {
        if (!revenueData || revenueData.quantity === undefined || revenueData.price === undefined) {
            console.warn("Amplitude Plugin: LogRevenue: quantity or price missing from revenueData.")
            return
        }
        var revenue = new amplitude.Revenue().setPrice(revenueData.price)
                                             .setQuantity(revenueData.quantity)
        if (revenueData.productId !== undefined)
            revenue.setProductId(revenueData.productId)
        if (revenueData.revenueType !== undefined)
            revenue.setRevenueType(revenueData.revenueType)
        if (revenueData.eventProperties !== undefined)
            revenue.setEventProperties(revenueData.eventProperties)
        amplitudeInst.logRevenueV2(revenue)
    }
}
