pragma Singleton
import QtQml 2.15

QtObject {
    property string tone: "green"
}
