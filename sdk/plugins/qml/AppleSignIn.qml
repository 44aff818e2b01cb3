import QtQuick 2.12
import Qt.labs.settings 1.0 as Labs
import Zento 3.0

// Sign in with Apple that keeps the signed-in user across app starts: the user id, name,
// e-mail and scopes in the settings, the identity token and the authorization code in the
// keychain.
Item {
    id: appleSignIn

    readonly property bool isAvailable: signInItem.nativePlatformSupported()
                                        && signInItem.nativeFrameworksAvailable()
    readonly property alias userId: storedUser.userId
    readonly property alias userName: storedUser.userName
    readonly property alias email: storedUser.email
    readonly property alias identityToken: secrets.identityToken
    readonly property alias authorizationCode: secrets.authorizationCode
    readonly property alias authorizedScopes: storedUser.authorizedScopes
    property bool isSignedIn: false

    signal signInCompleted
    signal signInFailed(string message)

    function signIn() {
        signInItem.signInWithApple()
    }

    function getCredentialState(userId, callback) {
        signInItem.getCredentialState(userId, callback)
    }

    // The answer of the check of a stored user: anything but authorized forgets the user.
    function __credentialStateReceived(state, message) {
        if (state === AppleSignInItem.CredentialAuthorized) {
            isSignedIn = true
            return
        }
        console.log("AppleSignIn: Apple user no longer authorized. Message:", message)
        isSignedIn = false
        __store("", "", "", "", "", [])
    }

    function __store(userId, userName, email, identityToken, authorizationCode, scopes) {
        storedUser.userId = userId
        storedUser.userName = userName
        storedUser.email = email
        storedUser.authorizedScopes = scopes
        secrets.identityToken = identityToken
        secrets.authorizationCode = authorizationCode
        secrets.write("identityToken", identityToken)
        secrets.write("authorizationCode", authorizationCode)
    }

    Labs.Settings {
        id: storedUser
        category: "AppleSignIn"
        property string userId
        property string userName
        property string email
        property var authorizedScopes: []
    }

    // The tokens live in the keychain, under the settings category and the property name.
    QtObject {
        id: secrets

        property string identityToken: read("identityToken")
        property string authorizationCode: read("authorizationCode")

        function read(name) {
            return nativeUtils.getKeychainValue("AppleSignIn/" + name)
        }

        function write(name, value) {
            if (value)
                nativeUtils.setKeychainValue("AppleSignIn/" + name, value)
            else
                nativeUtils.clearKeychainValue("AppleSignIn/" + name)
        }
    }

    AppleSignInItem {
        id: signInItem
        objectName: "_AppleSignInItem"

        onAppleSignInCompleted: {
            console.log("sign in completed")
            appleSignIn.isSignedIn = true
            appleSignIn.__store(userId, userName, email, identityToken, authorizationCode,
                                authorizedScopes)
            appleSignIn.signInCompleted()
        }
        onAppleSignInFailed: appleSignIn.signInFailed(message)
        onPluginLoaded: {
            if (storedUser.userId)
                getCredentialState(storedUser.userId, appleSignIn.__credentialStateReceived)
        }
    }
}
