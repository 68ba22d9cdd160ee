"""The one error type of the generator: a message tied to a file and a line."""


class HeaderToolError(Exception):
    def __init__(self, path, line, message):
        super().__init__(message)
        self.path = path
        self.line = line
        self.message = message

    def __str__(self):
        # The compiler's format, so that editors and CI logs link to the line.
        return f"{self.path}:{self.line}: error: {self.message}"
