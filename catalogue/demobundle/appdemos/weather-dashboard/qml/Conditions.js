.pragma library

// Per condition: its icon name, label and the sky colours of the dashboard.
var table = {
    "sunny": { "icon": "suno", "label": "Sunny", "top": "#1e88e5", "bottom": "#ffca28" },
    "cloudy": { "icon": "cloud", "label": "Cloudy", "top": "#546e7a", "bottom": "#b0bec5" },
    "rainy": { "icon": "umbrella", "label": "Rain", "top": "#37474f", "bottom": "#4fc3f7" },
    "snowy": { "icon": "tint", "label": "Snow", "top": "#5c6bc0", "bottom": "#e8eaf6" },
    "stormy": { "icon": "bolt", "label": "Storm", "top": "#263238", "bottom": "#7e57c2" }
}

function of(condition) {
    return table[condition] || table.cloudy
}
