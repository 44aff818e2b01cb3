import QtQuick 2.12

// Small helpers of the game window item.
QtObject {
    function generateRandomValueBetween(min, max) {
        return Math.random() * (max - min) + min
    }

    function clamp(num, min, max) {
        return Math.max(min, Math.min(max, num))
    }

    function randomColor() {
        return __colorOfFraction(Math.random())
    }

    // The colour of a random fraction in [0, 1): six hexadecimal digits, leading zeros kept.
    // All 16777216 colours can come out, white (#ffffff) too.
    function __colorOfFraction(fraction) {
        var value = Math.floor(fraction * 16777216)
        return "#" + ("000000" + value.toString(16)).slice(-6)
    }

    function cropPath(path, cropExtension) {
        return fileUtils.cropPathAndKeepFilename(String(path), cropExtension)
    }

    function captureScreenshot(name, x, y, width, height) {
        return system.captureScreenshot(name, x, y, width, height)
    }

    // Digits after the decimal point; negative numbers count as their absolute value.
    function decimals(number, scientific) {
        if (number === 0)
            return 0
        if (scientific !== undefined) {
            var parts = Number(number).toExponential().split("e")
            var mantissa = parts[0].split(".")
            var digits = mantissa.length > 1 ? mantissa[1].length : 0
            return Math.max(0, digits - parseInt(parts[1], 10))
        }
        var n = Math.abs(number)
        var count = 0
        while (n < 1 && count < 400) {
            n *= 10
            ++count
        }
        return count
    }
}
