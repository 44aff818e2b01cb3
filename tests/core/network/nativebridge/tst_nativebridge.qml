import QtQuick 2.0
import QtTest 1.2
import Zento 3.0

TestCase {
    name: "NativeBridge"

    Component {
        id: viewComponent
        NativeView {
            width: 20
            height: 20
            androidBinding: Component { NativeViewBinding { viewClassName: "android.widget.Button" } }
            iosBinding: Component { NativeViewBinding { viewClassName: "UIButton" } }
        }
    }

    Component {
        id: bindingComponent
        NativeViewBinding {
            property NativeClass buttonClass: NativeObjectUtils.getClass("android.widget.Button")
        }
    }

    function test_viewWarnsOnceAndHasNoBinding() {
        // Kept out of the scene: there is nothing native to draw here.
        ignoreWarning("NativeView: no binding for this platform available.")
        var view = createTemporaryObject(viewComponent, null)
        verify(view)
        compare(view.binding, null)
        verify(view.androidBinding)
    }

    function test_classLookUpGivesUndefined() {
        compare(NativeObjectUtils.getClass("any.Class"), undefined)
        var binding = createTemporaryObject(bindingComponent, null)
        compare(binding.buttonClass, null)
        compare(binding.view, null)
    }

    function test_threadNames() {
        compare(NativeObject.CurrentThread, 0)
        compare(NativeObject.UiThread, 1)
        compare(NativeObject.BackgroundThread, 2)
    }
}
