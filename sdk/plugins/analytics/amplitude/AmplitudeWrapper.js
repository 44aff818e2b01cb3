.import "amplitudeclient.js" as Client

function getAmplitude() {
    return Client.amplitude
}
