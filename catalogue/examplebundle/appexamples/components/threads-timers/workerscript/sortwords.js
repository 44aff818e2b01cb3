// Runs on the worker thread: makes random words, sorts them and moves them into the model it
// is sent in chunks, syncing each chunk and reporting the share done.
WorkerScript.onMessage = function (message) {
    var letters = "abcdefghijklmnopqrstuvwxyz"
    var words = []
    for (var i = 0; i < message.count; i++) {
        var word = ""
        var length = 3 + (i * 7919) % 6
        for (var j = 0; j < length; j++)
            word += letters[(i * 31 + j * 17 + i * j) % letters.length]
        words.push(word)
    }
    words.sort()
    message.model.clear()
    var chunk = 500
    for (var start = 0; start < words.length; start += chunk) {
        for (var k = start; k < Math.min(start + chunk, words.length); k++)
            message.model.append({ "word": words[k] })
        message.model.sync()
        WorkerScript.sendMessage({ "progress": Math.min(1, (start + chunk) / words.length) })
    }
}
