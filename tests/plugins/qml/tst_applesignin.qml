import QtQuick 2.12
import QtTest 1.12
import Qt.labs.settings 1.0 as Labs
import Zento 3.0

// The plugin components of the umbrella module: the native banner and Sign in with Apple
// with its stored user.
TestCase {
    id: testCase
    name: "PluginComponents"
    when: windowShown

    Labs.Settings {
        id: stored
        category: "AppleSignIn"
    }

    function cleanup() {
        for (var name of ["userId", "userName", "email", "authorizedScopes", "identityToken",
                          "authorizationCode"])
            stored.setValue(name, undefined)
        nativeUtils.clearKeychainValue("AppleSignIn/identityToken")
        nativeUtils.clearKeychainValue("AppleSignIn/authorizationCode")
    }

    function innerItem(signIn) {
        for (var i = 0; i < signIn.children.length; ++i) {
            if (signIn.children[i].objectName === "_AppleSignInItem")
                return signIn.children[i]
        }
        return null
    }

    Component {
        id: signInComponent
        AppleSignIn {}
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    function test_banner() {
        var banner = Qt.createQmlObject("import Zento 3.0\nAdMobBannerNative {}", testCase)
        compare(banner.banner, AdMobBannerNative.Smart)
        compare(banner.height, 48)
        compare(banner.width, testCase.width)
        compare(banner.testDeviceIds, [])
        banner.destroy()
    }

    function test_signInStoredAndCleared() {
        var signIn = signInComponent.createObject(testCase)
        compare(signIn.isAvailable, false)
        compare(signIn.isSignedIn, false)
        compare(signIn.userId, "")
        var completed = spyComponent.createObject(testCase, { target: signIn, signalName: "signInCompleted" })
        innerItem(signIn).appleSignInCompleted("user-1", "Ada", "ada@example.org", "token-secret",
                                               "code-secret", ["email", "name"])
        compare(completed.count, 1)
        compare(signIn.isSignedIn, true)
        compare(signIn.identityToken, "token-secret")
        signIn.destroy()
        wait(0)

        // The tokens are in the keychain, never in the plain settings.
        compare(stored.value("userId"), "user-1")
        compare(stored.value("identityToken"), undefined)
        compare(stored.value("authorizationCode"), undefined)
        compare(nativeUtils.getKeychainValue("AppleSignIn/identityToken"), "token-secret")
        compare(nativeUtils.getKeychainValue("AppleSignIn/authorizationCode"), "code-secret")

        // A new start shows the stored user, signed out until the service confirms it.
        signIn = signInComponent.createObject(testCase)
        compare(signIn.userId, "user-1")
        compare(signIn.userName, "Ada")
        compare(signIn.email, "ada@example.org")
        compare(signIn.identityToken, "token-secret")
        compare(signIn.authorizationCode, "code-secret")
        compare(signIn.authorizedScopes, ["email", "name"])
        var loaded = spyComponent.createObject(testCase, { target: innerItem(signIn), signalName: "pluginLoaded" })
        loaded.wait()
        compare(signIn.isSignedIn, false)

        signIn.__credentialStateReceived(AppleSignInItem.CredentialAuthorized, "")
        compare(signIn.isSignedIn, true)
        signIn.__credentialStateReceived(AppleSignInItem.CredentialRevoked, "revoked")
        compare(signIn.isSignedIn, false)
        compare(signIn.userId, "")
        compare(signIn.userName, "")
        compare(signIn.email, "")
        compare(signIn.identityToken, "")
        compare(signIn.authorizationCode, "")
        compare(signIn.authorizedScopes, [])
        compare(nativeUtils.getKeychainValue("AppleSignIn/identityToken"), "")
        signIn.destroy()
    }

    function test_signInFailed() {
        var signIn = signInComponent.createObject(testCase)
        var failed = spyComponent.createObject(testCase, { target: signIn, signalName: "signInFailed" })
        innerItem(signIn).appleSignInFailed("cancelled")
        compare(failed.signalArguments[0][0], "cancelled")
        compare(signIn.isSignedIn, false)
        signIn.destroy()
    }

    // Without the service the button says so and cannot be pressed.
    function test_button() {
        var button = Qt.createQmlObject("import Zento 3.0\nAppleSignInButton {}", testCase)
        compare(button.isAvailable, false)
        compare(button.text, "Sign in with Apple unavailable.")
        compare(button.enabled, false)
        compare(button.flat, false)
        compare(button.iconLeft, IconType.apple)
        compare(button.textColor, "#ffffff")
        compare(button.backgroundColor, "#000000")
        compare(button.disabledColor, "#888888")
        compare(button.horizontalPadding, 17)
        verify(button.appleSignIn)
        button.destroy()
    }
}
